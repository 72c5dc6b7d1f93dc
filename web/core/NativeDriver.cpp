// terba-core-json CALL: the same calls as the web module, built natively, for
// the identity test. The request is read from standard input; the answer is
// written to standard output.
#include "CoreApi.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: terba-core-json study|selection|export|curves|quiz < REQUEST\n", stderr);
        return 64;
    }
    const std::string request(std::istreambuf_iterator<char>(std::cin), {});
    std::fputs(webcore::call(argv[1], request).c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
