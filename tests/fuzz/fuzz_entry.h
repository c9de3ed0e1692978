#pragma once
// Every fuzz target defines this one entry point. Built with clang's libFuzzer (`make fuzz`)
// the fuzzer drives it; built as a plain program (replay_main.cpp, part of `make test`) it
// is fed each file of the target's committed corpus, so an input that once crashed stays
// a test.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
