// The start-up maintenance tool. It takes the program INI file as its one
// argument, from which the key file and the database it is to look after
// are named; it exits 0 when it can read that file and 1 when it cannot.
// The program waits for this tool on every start, so it is plain C++ and
// loads no Qt library: its start costs no more than the process itself.
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    // The whole text after the tool's path is its one argument.
    std::string ini = argv[1];
    for (int i = 2; i < argc; ++i)
        ini.append(" ").append(argv[i]);
    std::error_code error;
    if (!std::filesystem::is_regular_file(ini, error)) return 1;
    std::ifstream file(ini, std::ios::binary);
    if (!file) return 1;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer)) {
    }
    return file.bad() ? 1 : 0;
}
