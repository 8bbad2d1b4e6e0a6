#pragma once
// Runs the built sinkhole binary and captures its exit code and output.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// `args` is appended to the command line as it is (tests pass fixed, quoted arguments);
// `env` is prepended ("VAR=value ...").
inline RunResult RunSinkhole(const std::string& args, const std::string& env = "") {
    std::string errFile = std::string(std::tmpnam(nullptr)) + ".err";
    std::string cmd = env + " " SINKHOLE_BINARY " " + args + " 2>" + errFile;
    RunResult r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) r.err.append(buf.data(), n);
        std::fclose(f);
    }
    std::remove(errFile.c_str());
    return r;
}
