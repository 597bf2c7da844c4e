// Stands in for libFuzzer's driver: runs the fuzz target once over every file named on
// the command line, or found in the directories named there, so that a committed corpus
// runs as an ordinary test. Given `--expect MANIFEST` first, it also checks what the
// target's decoder makes of each file against the manifest, whose lines name a file and
// its expected outcome: "decodes", or the error that stops it ("truncated", ...); blank
// lines and lines from '#' on are comments. Every file replayed must be listed, and every
// file listed replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "outcome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Manifest = std::map<std::string, std::string>;

constexpr std::string_view kDecodes = "decodes";

// The manifest's entries by file name; false, having said why, when it cannot be read.
bool read_manifest(const std::filesystem::path& path, Manifest& manifest) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.string().c_str());
        return false;
    }
    bool sound = true;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line.erase(std::min(line.find('#'), line.size()));
        std::istringstream fields(line);
        std::string file, expected, extra;
        if (!(fields >> file)) continue;
        if (!(fields >> expected) || fields >> extra || manifest.count(file) != 0) {
            std::fprintf(stderr, "%s:%d: want one file name and one outcome, once per file\n",
                         path.string().c_str(), number);
            sound = false;
            continue;
        }
        manifest[file] = expected;
    }
    return sound;
}

class Replay {
  public:
    explicit Replay(const Manifest* manifest) : manifest_(manifest) {}

    void file(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        // The target must also cope with a null pointer for empty input, as libFuzzer
        // gives it.
        LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
        ++inputs_;
        if (manifest_ != nullptr) check(path.filename().string(), bytes);
    }

    // Whether every input replayed and met its expectation, and every expectation was met
    // by an input; says what was not.
    bool finish() {
        std::printf("replayed %d inputs\n", inputs_);
        if (manifest_ != nullptr) {
            for (const auto& [name, expected] : *manifest_) {
                if (seen_.count(name) == 0) {
                    std::fprintf(stderr, "%s: listed, but no such input\n", name.c_str());
                    failed_ = true;
                }
            }
        }
        return inputs_ > 0 && !failed_;
    }

  private:
    void check(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        seen_.insert(name);
        const ui::DecodeError error = fuzz::outcome(bytes);
        const std::string got(error == ui::DecodeError::none ? kDecodes : ui::error_name(error));
        const auto entry = manifest_->find(name);
        if (entry == manifest_->end()) {
            std::fprintf(stderr, "%s: not listed (it gives %s)\n", name.c_str(), got.c_str());
            failed_ = true;
        } else if (entry->second != got) {
            std::fprintf(stderr, "%s: expected %s, got %s\n", name.c_str(), entry->second.c_str(),
                         got.c_str());
            failed_ = true;
        }
    }

    const Manifest* manifest_;
    std::set<std::string> seen_;
    int inputs_ = 0;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    Manifest manifest;
    bool expecting = false;
    if (argc > 2 && std::string_view(argv[1]) == "--expect") {
        if (!read_manifest(argv[2], manifest)) return 1;
        expecting = true;
        first = 3;
    }
    Replay replay(expecting ? &manifest : nullptr);
    for (int i = first; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) replay.file(f);
        } else {
            replay.file(path);
        }
    }
    return replay.finish() ? 0 : 1;
}
