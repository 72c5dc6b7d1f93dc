// terba-core-json CALL [ROUNDS]: the same calls as the web module, built
// natively, for the identity test. The request is read from standard input;
// the answer is written to standard output. With ROUNDS the call is made that
// many times more and the mean wall time of one call goes to standard error,
// to set beside the module's time under node.
#include "CoreApi.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: terba-core-json study|selection|export|curves|quiz [ROUNDS] < REQUEST\n",
                   stderr);
        return 64;
    }
    const std::string request(std::istreambuf_iterator<char>(std::cin), {});
    const std::string answer = webcore::call(argv[1], request);
    if (argc == 3) {
        const long rounds = std::strtol(argv[2], nullptr, 10);
        const auto start = std::chrono::steady_clock::now();
        for (long k = 0; k < rounds; ++k) webcore::call(argv[1], request);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        if (rounds > 0) std::fprintf(stderr, "%.1f µs per call\n", spent.count() / rounds);
    }
    std::fputs(answer.c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
