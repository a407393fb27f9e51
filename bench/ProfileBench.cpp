// Reading and writing one key of INI files of 1 KiB, 1 MiB and 16 MiB. The key is the last one
// of the last section, so that every read and write goes through the whole file.
#include "platform/Cp1250Literal.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileText.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace dbs;

namespace {

// An INI text of about size bytes: sections of ten keys, then the section with the key.
std::string IniText(std::size_t size) {
    std::string text;
    for (int s = 0; text.size() + 64 < size; ++s) {
        text += "[Sekce " + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 10 && text.size() + 64 < size; ++k)
            text +=
                "Klíč "_cp + std::to_string(k) + "=hodnota číslo "_cp + std::to_string(k) + "\r\n";
    }
    text += "[Databáze]\r\nUser=root\r\nHost=localhost\r\n"_cp;
    return text;
}

class IniFile {
public:
    explicit IniFile(std::size_t size) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dbs-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        path_ = folder_ + "/DB.ini";
        const std::string text = IniText(size);
        std::ofstream(path_, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }
    ~IniFile() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

const std::string kSection = "Databáze"_cp;

void ReadOneKey(benchmark::State& state) {
    const IniFile file(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfileRead(file.path(), kSection, "Host"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// Each write is atomic and durable: a temporary file, fsync, rename, fsync of the directory.
void WriteOneKey(benchmark::State& state) {
    const IniFile file(std::size_t(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        if (ProfileWrite(file.path(), kSection, "Host", (i++ % 2) ? "srv1" : "srv2") != 0)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// The same without the file system: what the INI rules themselves cost.
void FindInText(benchmark::State& state) {
    const std::string text = IniText(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindProfileValue(text, kSection, "Host"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void SetInText(benchmark::State& state) {
    const std::string text = IniText(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WithProfileValue(text, kSection, "Host", "srv1"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

} // namespace

#define DBS_SIZES ->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond)
BENCHMARK(ReadOneKey) DBS_SIZES;
BENCHMARK(WriteOneKey) DBS_SIZES;
BENCHMARK(FindInText) DBS_SIZES;
BENCHMARK(SetInText) DBS_SIZES;

BENCHMARK_MAIN();
