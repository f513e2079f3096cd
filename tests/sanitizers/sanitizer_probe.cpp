// Makes one fault the sanitizers must report, named by the first argument. The tests beside it in
// CMakeLists.txt check that each report names this file and the line of the fault, so a build that
// loses its line tables, its symbolizer or one of the sanitizers fails them.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Kept out of sight of the optimiser, so every fault happens at run time.
volatile int g_sink = 0;

int OverflowAdd(int value) {
    return value + 1;  // PROBE_SIGNED_OVERFLOW
}

int ReadPastEnd(const int* values, int index) {
    return values[index];  // PROBE_HEAP_OVERFLOW
}

int* Leak() {
    return new int[64];  // PROBE_LEAK
}

}  // namespace

int main(int argc, char** argv) {
    const std::string fault = argc > 1 ? argv[1] : "";
    if (fault == "signed-overflow") {
        g_sink = OverflowAdd(INT_MAX - g_sink);
    } else if (fault == "heap-overflow") {
        int* values = new int[4];
        std::memset(values, 0, sizeof(int) * 4);
        g_sink = ReadPastEnd(values, 4 + g_sink);
        delete[] values;
    } else if (fault == "leak") {
        int* values = Leak();
        values[0] = g_sink;
        values = nullptr;
    } else {
        std::fprintf(stderr, "usage: %s signed-overflow|heap-overflow|leak\n", argv[0]);
        return 2;
    }
    std::printf("no report\n");
    return 0;
}
