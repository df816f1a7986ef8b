// tarnwick-testsite --root DIR [--port N] [--delay-ms N] [--trap PATH]: serves DIR on 127.0.0.1
// until it is interrupted, and prints the port it listens on as its first line. With --trap, a
// site without end at PATH as well: page PATH?n=N links to ten new pages, PATH?n=10N+1 to 10N+10.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "testsite/test_site.h"

namespace {

int Usage() {
    std::cerr << "usage: tarnwick-testsite --root DIR [--port N] [--delay-ms N] [--trap PATH]\n";
    return 2;
}

}  // namespace

// The page at `target` (PATH or PATH?n=N) of the site without end.
std::string TrapPage(const std::string& target) {
    const auto equals = target.find("?n=");
    const unsigned long long n =
        equals == std::string::npos ? 0 : std::strtoull(target.c_str() + equals + 3, nullptr, 10);
    const std::string path = target.substr(0, equals);
    std::string page = "<html><head><title>Page " + std::to_string(n) + "</title></head><body>";
    for (unsigned long long next = 10 * n + 1; next <= 10 * n + 10; ++next)
        page += "<a href=\"" + path + "?n=" + std::to_string(next) + "\">" + std::to_string(next) +
                "</a> ";
    return page + "</body></html>";
}

int main(int argc, char** argv) {
    tarnwick::testsite::TestSite::Options options;
    std::string trap;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        try {
            if (argument == "--root")
                options.root = value;
            else if (argument == "--port")
                options.port = static_cast<std::uint16_t>(std::stoul(value));
            else if (argument == "--delay-ms")
                options.delayMs = std::stoi(value);
            else if (argument == "--trap")
                trap = value;
            else
                return Usage();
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
        if (!trap.empty()) site.SetPageMaker(trap, TrapPage);
        std::cout << site.port() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "tarnwick-testsite: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
