// Compiles the libraries' precompiled header; it holds nothing of its own.
