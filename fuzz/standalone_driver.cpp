// Runs a fuzz target without libFuzzer, so that the ordinary test build keeps every target
// compiling and its seed corpus green: each input file given (or each file of each folder given)
// once, then, with --mutate-seconds N, random mutations of those inputs for about N seconds.
// The mutations come from a fixed seed, so a run that fails fails again the same way; the input
// that failed is also written to --finding PATH (default: fuzz-finding in the starting folder).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// Optional, as libFuzzer has it: a target without set-up leaves it out.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

constexpr std::uint32_t kMutationSeed = 20240601;
constexpr int kMostChangesPerInput = 4;
constexpr std::size_t kLargestMutatedInput = 64 * 1024;

// The input being run and where it goes if the run dies on it. Plain data: the signal handler
// and the sanitizers' death callback read them.
const Input* current = nullptr;
char findingPath[4096] = "fuzz-finding";

void SaveFinding() {
    if (!current) return;
    int file = open(findingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    if (!current->empty() && write(file, current->data(), current->size()) < 0) {
        // Nothing more can be done while dying.
    }
    close(file);
    static const char kNote[] = "fuzz driver: the failing input is in the finding file\n";
    if (write(STDERR_FILENO, kNote, sizeof kNote - 1) < 0) {
    }
}

// A broken invariant aborts: keep the input, then die as the abort meant to.
void OnAbort(int number) {
    SaveFinding();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

bool ReadInput(const fs::path& path, Input* input) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    input->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Every regular file named, or inside a folder named, in name order so that runs repeat.
bool CollectInputs(const std::vector<std::string>& paths, std::vector<Input>* inputs) {
    for (const std::string& path : paths) {
        std::vector<fs::path> files;
        std::error_code error;
        if (fs::is_directory(path, error)) {
            for (const auto& entry : fs::directory_iterator(path, error)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(path);
        }
        for (const fs::path& file : files) {
            Input input;
            if (!ReadInput(file, &input)) {
                std::fprintf(stderr, "fuzz driver: %s cannot be read\n", file.c_str());
                return false;
            }
            inputs->push_back(std::move(input));
        }
    }
    return true;
}

// One of the small changes a fuzzer makes: a flipped bit, a byte set to a value parsers treat
// specially, a byte inserted or removed, a piece repeated, or a piece of another input spliced in.
void Mutate(Input& input, const std::vector<Input>& inputs, std::mt19937& random) {
    static constexpr std::uint8_t kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF,
                                                  '<',  '>',  '=',  '\n'};
    auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    switch (pick(6)) {
        case 0:
            if (!input.empty())
                input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:
            if (!input.empty()) input[pick(input.size())] = kEdgeBytes[pick(std::size(kEdgeBytes))];
            break;
        case 2:
            input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)),
                         static_cast<std::uint8_t>(pick(256)));
            break;
        case 3:
            if (!input.empty()) input.erase(input.begin() + static_cast<long>(pick(input.size())));
            break;
        case 4:
            if (!input.empty()) {
                std::size_t from = pick(input.size());
                std::size_t length = 1 + pick(input.size() - from);
                Input piece(input.begin() + static_cast<long>(from),
                            input.begin() + static_cast<long>(from + length));
                input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)),
                             piece.begin(), piece.end());
            }
            break;
        default: {
            const Input& other = inputs[pick(inputs.size())];
            if (other.empty()) break;
            std::size_t from = pick(other.size());
            input.resize(pick(input.size() + 1));
            input.insert(input.end(), other.begin() + static_cast<long>(from), other.end());
            break;
        }
    }
    if (input.size() > kLargestMutatedInput) input.resize(kLargestMutatedInput);
}

void Run(const Input& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fuzz_<target> [--mutate-seconds N] [--finding PATH] FILE_OR_FOLDER...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int mutateSeconds = 0;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--mutate-seconds" && i + 1 < argc) {
            mutateSeconds = std::atoi(argv[++i]);
        } else if (word == "--finding" && i + 1 < argc) {
            std::snprintf(findingPath, sizeof findingPath, "%s", argv[++i]);
        } else if (word.starts_with("--")) {
            return Usage();
        } else {
            paths.push_back(word);
        }
    }
    std::vector<Input> inputs;
    if (paths.empty() || !CollectInputs(paths, &inputs)) return Usage();
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz driver: no inputs in the folders given\n");
        return 1;
    }
    // The finding's place is fixed before the target may change the working folder.
    std::snprintf(findingPath, sizeof findingPath, "%s",
                  fs::absolute(findingPath).string().c_str());
    std::signal(SIGABRT, OnAbort);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(SaveFinding);
#endif

    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (const Input& input : inputs) Run(input);
    long mutated = 0;
    if (mutateSeconds > 0) {
        std::mt19937 random(kMutationSeed);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(mutateSeconds);
        while (std::chrono::steady_clock::now() < end) {
            Input input =
                inputs[std::uniform_int_distribution<std::size_t>(0, inputs.size() - 1)(random)];
            int changes = std::uniform_int_distribution<int>(1, kMostChangesPerInput)(random);
            for (int c = 0; c < changes; ++c) Mutate(input, inputs, random);
            Run(input);
            mutated += 1;
        }
    }
    std::printf("fuzz driver: %zu inputs and %ld mutations of them ran clean\n", inputs.size(),
                mutated);
    return 0;
}
