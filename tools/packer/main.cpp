// brevane_packer <configuration folder> <pack file>
//
// Packs every record of the folder (files ending exactly in ".yml") after reading each as its
// class. A broken record stops the packer with "file:line:column: error: reason" and exit code 1,
// leaving any earlier pack untouched. The pack is written to a temporary file first and renamed
// over the old one, so an interrupted build never leaves half a pack.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "config/records/game_record_table.h"
#include "config/storage/config_storage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brevane_packer <configuration folder> <pack file>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path pack = argv[2];

    Kolvent::Configs::CompileTimeConfigsStorage storage;
    try {
        if (!fs::is_directory(folder)) {
            std::cerr << folder.string() << ": error: no such configuration folder\n";
            return 1;
        }
        storage.UpdateConfigs(folder, Kolvent::Configs::GameRecordTable());
    } catch (const Kolvent::Configs::PackError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << folder.string() << ": error: " << e.what() << "\n";
        return 1;
    }

    std::error_code ec;
    if (pack.has_parent_path()) fs::create_directories(pack.parent_path(), ec);
    const fs::path temporary = pack.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << storage.Save();
        out.flush();
        if (!out) {
            std::cerr << temporary.string() << ": error: cannot be written\n";
            return 1;
        }
    }
    fs::rename(temporary, pack, ec);
    if (ec) {
        std::cerr << pack.string() << ": error: " << ec.message() << "\n";
        return 1;
    }
    std::cout << "Packed " << storage.GetConfigs().size() << " configuration records into " << pack.string() << "\n";
    return 0;
}
