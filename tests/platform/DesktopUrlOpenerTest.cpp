/*
 * Checks that an address reaches the external opener program as one unchanged argument, and that
 * anything but a web address is refused and logged without starting a program. A small script in
 * the temporary directory plays the opener and writes its arguments to a file beside itself, which
 * argsOf() reads back.
 */
#include "platform/native/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orchard;

namespace {

// A stand-in for the desktop's opener that writes down how many arguments it got and each one.
// Each test has its own, as tests run side by side.
std::string recorderProgram(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()) + ".sh");
    // The unnamed stream closes at the end of this statement, so the script is complete before
    // anything runs it.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n";
    chmod(path.c_str(), 0755);
    std::filesystem::remove(path.string() + ".args");
    return path.string();
}

std::string argsOf(const std::string& program) {
    // A missing file gives an empty string, so an opener that never ran fails the comparison.
    std::ifstream in(program + ".args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DesktopUrlOpener, AnAddressWithShellCharactersReachesTheOpenerAsOneArgument) {
    const std::string program = recorderProgram("record-opener-args");
    for (const std::string url :
         {"https://example.com/a b;touch opened-by-shell&x=$(id)|`id`'\"<>*", "HTTP://example.com/?q=1 2"}) {
        std::filesystem::remove(program + ".args");
        const std::optional<pid_t> child = startOpener(program, url);
        ASSERT_TRUE(child.has_value());
        int status = 0;
        // Without this wait the file could be read before the script has written it.
        ASSERT_EQ(waitpid(*child, &status, 0), *child);
        EXPECT_EQ(argsOf(program), "1\n" + url + "\n");
    }
    // A shell that interpreted the first address would have run its touch command and left this
    // file.
    EXPECT_FALSE(std::filesystem::exists("opened-by-shell"));
    std::filesystem::remove(program + ".args");
    std::filesystem::remove(program);
}

TEST(DesktopUrlOpener, RefusesWhatIsNotAWebPage) {
    const std::string program = recorderProgram("record-refused-opener-args");
    LogCapture lines;
    Log log(lines.sink());
    DesktopUrlOpener opener(log, program);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", " https://example.com",
                            "ftp://example.com/file"}) {
        lines.lines.clear();
        EXPECT_FALSE(opener.open(url)) << url;
        EXPECT_EQ(lines.lines, std::vector<std::string>{
                                   std::string("Not opening an address that is not a web page: ") + url});
    }
    EXPECT_FALSE(std::filesystem::exists(program + ".args"));
    std::filesystem::remove(program);
}
