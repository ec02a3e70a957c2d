// Compiles the test programs' precompiled header; it holds nothing of its own.
