#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tri::sql_detail {

// A PostgreSQL statement: its values go with it, as text, when it is first stepped, and its
// whole result comes back at once, so reading it holds nothing on the connection.
struct PgCall {
  std::string name;  // of the statement prepared on the connection
  std::vector<std::optional<std::string>> values;
  pg_result* result = nullptr;
  int row = -1;
  int rows = 0;
  bool sent = false;
};

}  // namespace tri::sql_detail

namespace tri::pg_detail {

void Release(sql_detail::PgCall& call);
void Close(pg_conn* connection);
// The value of a column of the current row as PostgreSQL sends it (text), null for NULL.
const char* Value(const sql_detail::PgCall& call, int column);
std::string Text(const sql_detail::PgCall& call, int column);
// Numbers read the way SQLite reads a column of another kind: a boolean is 1 or 0, a real is
// cut to its whole part, a text reads as its leading number and otherwise as 0.
std::int64_t Int(const char* value);
double Real(const char* value);
// The shortest text that reads back as the same double.
std::string RealText(double value);

}  // namespace tri::pg_detail
