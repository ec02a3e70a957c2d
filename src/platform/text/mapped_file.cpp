#include "platform/text/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <utility>

#include "platform/text/text_file.h"

namespace tri {

namespace {

// The guarded ranges, read by the bus error handler, which may run at any moment on any thread
// and so takes no lock: each slot is claimed by one owner through `taken`, and its range is
// changed under a sequence number that is odd while it changes, so that the handler never acts
// on half a range.
struct GuardSlot {
  std::atomic<bool> taken{false};
  std::atomic<std::uint32_t> sequence{0};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> cut{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

// A game maps a handful of files; one more than this is read into memory instead.
constexpr std::size_t kGuardSlots = 16;
std::array<GuardSlot, kGuardSlots> g_guard_slots;

struct sigaction g_previous_bus_handler {};
std::uintptr_t g_page_size = 4096;

void SetGuardRange(GuardSlot& slot, std::uintptr_t begin, std::uintptr_t end) {
  slot.sequence.fetch_add(1, std::memory_order_acq_rel);
  slot.begin.store(begin, std::memory_order_release);
  slot.end.store(end, std::memory_order_release);
  slot.sequence.fetch_add(1, std::memory_order_release);
}

// The slot whose range holds `address`, or null. A slot whose range is changing is passed over:
// a range is guarded before its mapping is read and freed only after the last read, so the
// faulting read is never of a range that is changing.
GuardSlot* GuardedSlotOf(std::uintptr_t address) {
  for (GuardSlot& slot : g_guard_slots) {
    const std::uint32_t sequence = slot.sequence.load(std::memory_order_acquire);
    if ((sequence & 1u) != 0) continue;
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (slot.sequence.load(std::memory_order_acquire) != sequence) continue;
    if (address >= begin && address < end) return &slot;
  }
  return nullptr;
}

// What the process would have done without this handler.
void PassToPreviousHandler(int signal_number, siginfo_t* info, void* context) {
  const struct sigaction& previous = g_previous_bus_handler;
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal_number, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal_number);
    return;
  }
  // A signal someone sent may be ignored; a fault cannot, it comes again at once.
  if (previous.sa_handler == SIG_IGN && info->si_code <= 0) return;
  // The default action: the handler goes, and the signal, raised again or the fault repeated
  // when the handler returns, ends the process as it would have.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  if (info->si_code <= 0) raise(signal_number);
}

// A read past the end of a guarded file that was cut short: a page of zeros takes the place of
// the faulting page, and the read goes on there.
void OnBusError(int signal_number, siginfo_t* info, void* context) {
  if (info->si_code == BUS_ADRERR) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (GuardSlot* slot = GuardedSlotOf(address)) {
      void* page = reinterpret_cast<void*>(address & ~(g_page_size - 1));
      if (mmap(page, g_page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
        slot->cut.store(true, std::memory_order_release);
        return;
      }
    }
  }
  PassToPreviousHandler(signal_number, info, context);
}

bool InstallBusErrorHandler() {
  static std::once_flag once;
  static bool installed = false;
  std::call_once(once, [] {
    g_page_size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (sigaction(SIGBUS, nullptr, &g_previous_bus_handler) != 0) return;
    struct sigaction action {};
    action.sa_sigaction = &OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    installed = sigaction(SIGBUS, &action, nullptr) == 0;
  });
  return installed;
}

// A free slot, claimed, or -1 when all are taken.
int ClaimGuardSlot() {
  for (std::size_t i = 0; i < g_guard_slots.size(); ++i) {
    bool expected = false;
    if (g_guard_slots[i].taken.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) {
      g_guard_slots[i].cut.store(false, std::memory_order_relaxed);
      return static_cast<int>(i);
    }
  }
  return -1;
}

void ReleaseGuardSlot(int index) {
  SetGuardRange(g_guard_slots[static_cast<std::size_t>(index)], 0, 0);
  g_guard_slots[static_cast<std::size_t>(index)].taken.store(false, std::memory_order_release);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::FromText(std::string text) {
  std::shared_ptr<MappedFile> file(new MappedFile());
  file->copy_ = std::move(text);
  file->text_ = file->copy_;
  return file;
}

MappedFile::Read MappedFile::Open(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  // Whatever cannot be mapped is read as ReadTextFile reads it, which also says why a path gives
  // no text. Not blocking keeps a named pipe from holding the open up; it is read no further.
  auto read_into_memory = [&]() -> Read {
    TextFileRead read = ReadTextFile(path, max_bytes);
    if (!read.content) return {nullptr, std::move(read.error)};
    return {FromText(std::move(*read.content)), {}};
  };
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return read_into_memory();
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > max_bytes) return {nullptr, LargerThanLimitError(max_bytes)};
  if (!InstallBusErrorHandler()) return read_into_memory();
  const int guard = ClaimGuardSlot();
  if (guard < 0) return read_into_memory();
  const auto length = static_cast<std::size_t>(size);
  // Pages come in as they are first read, many at a time from the file cache. Mapping them all
  // at once (MAP_POPULATE) holds the process's memory map for as long, and so holds up the
  // threads that open the backend beside the texts: the start was slower with it.
  void* bytes = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (bytes == MAP_FAILED) {
    ReleaseGuardSlot(guard);
    return read_into_memory();
  }
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
  SetGuardRange(g_guard_slots[static_cast<std::size_t>(guard)], begin, begin + length);
  std::shared_ptr<MappedFile> file(new MappedFile());
  file->text_ = std::string_view(static_cast<const char*>(bytes), length);
  file->guard_ = guard;
  return {std::move(file), {}};
}

MappedFile::~MappedFile() {
  if (guard_ < 0) return;
  // The range stops being guarded before it is unmapped, so that the handler never takes a
  // fault in a later mapping at these addresses for one of this file.
  ReleaseGuardSlot(guard_);
  munmap(const_cast<char*>(text_.data()), text_.size());
}

bool MappedFile::cutShort() const {
  return guard_ >= 0 && g_guard_slots[static_cast<std::size_t>(guard_)].cut.load(std::memory_order_acquire);
}

bool MappedFile::TakeCutShortNotice() const {
  return cutShort() && !noticed_.exchange(true, std::memory_order_acq_rel);
}

}  // namespace tri
