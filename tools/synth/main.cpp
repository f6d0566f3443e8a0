// Renders the game's sound clips and music loops from their parameter files into WAV files.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "synth/Synth.h"

// Takes the parameter files in command-line order, renders each one whole and writes its clips
// into the one output folder. The first error ends the run with exit code 1; WAV files written
// before it stay on disk.
int main(int argc, char** argv) {
    CLI::App cli{"Makes Zintra's sound: every clip of the parameter files as a WAV file named after it"};
    std::string outDir;
    std::vector<std::string> files;
    cli.add_option("--out", outDir, "the folder for the WAV files")->required();
    cli.add_option("files", files, "parameter files (JSON)")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(cli, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // A folder that already exists is no error, so repeated runs can share it.
    if (ec) {
        std::cerr << outDir << ": cannot create the folder: " << ec.message() << "\n";
        return 1;
    }
    // Kept across all the files: two clips of the same name would overwrite each other's WAV.
    std::set<std::string> names;
    for (const std::string& path : files) {
        try {
            std::ifstream in(path);
            const nlohmann::json file = nlohmann::json::parse(in);
            // The whole file is rendered before its first write, so a bad parameter leaves none of
            // its clips behind.
            for (const synth::Rendered& clip : synth::RenderFile(file)) {
                if (!names.insert(clip.name).second) throw std::runtime_error(clip.name + ": made twice");
                const std::string wav = (std::filesystem::path(outDir) / (clip.name + ".wav")).string();
                if (!synth::WriteWav(wav, clip.samples)) throw std::runtime_error(wav + ": cannot be written");
            }
        } catch (const std::exception& e) {
            // Parse and render errors don't know the path, so it is added here.
            std::cerr << path << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cout << names.size() << " sounds in " << outDir << "\n";
    return 0;
}
