#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Kerfline 2D %s\n", KERFLINE_VERSION);
            return 0;
        }
    }
    std::printf("Kerfline 2D %s - plans how parts are cut from stock sheets of glass, board and\n"
                "similar material.\n\n"
                "usage: kerfline [--version] [--help]\n",
                KERFLINE_VERSION);
    return 0;
}
