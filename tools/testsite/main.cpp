// tarnwick-testsite --root DIR [--port N] [--delay-ms N]: serves DIR on 127.0.0.1 until it is
// interrupted, and prints the port it listens on as its first line.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "testsite/test_site.h"

namespace {

int Usage() {
    std::cerr << "usage: tarnwick-testsite --root DIR [--port N] [--delay-ms N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tarnwick::testsite::TestSite::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        try {
            if (argument == "--root") options.root = value;
            else if (argument == "--port") options.port = static_cast<std::uint16_t>(std::stoul(value));
            else if (argument == "--delay-ms") options.delayMs = std::stoi(value);
            else return Usage();
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (options.root.empty()) return Usage();

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the server's threads start, so only sigwait below receives them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        tarnwick::testsite::TestSite site(options);
        std::cout << site.port() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "tarnwick-testsite: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
