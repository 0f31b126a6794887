// The bare program `dativa --version` is judged against: a C++ program that prints one line.
#include <cstdio>

int main() {
    std::puts("dativa (Dativa II) 1.0");
    return 0;
}
