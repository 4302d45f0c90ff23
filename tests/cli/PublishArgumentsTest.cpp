#include "cli/PublishArguments.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testing_support;

namespace {

cli::PublishArguments accepted(const std::vector<std::string>& arguments) {
    auto parsed = cli::parsePublishArguments(arguments);
    if (auto* reply = std::get_if<cli::CommandLineReply>(&parsed)) {
        ADD_FAILURE() << reply->text;
        return {};
    }
    return std::get<cli::PublishArguments>(parsed);
}

cli::CommandLineReply replied(const std::vector<std::string>& arguments) {
    auto parsed = cli::parsePublishArguments(arguments);
    if (auto* reply = std::get_if<cli::CommandLineReply>(&parsed))
        return *reply;
    ADD_FAILURE() << "accepted";
    return {};
}

std::vector<std::string> pathsOf(const cli::PublishArguments& arguments) {
    std::vector<std::string> paths;
    for (const publish::PlaylistItem& track : arguments.tracks)
        paths.push_back(track.path);
    return paths;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(PublishArgumentsTest, TheDefaultsAreTheWizards) {
    cli::PublishArguments parsed = accepted({"--folder", "site", "a.mp3"});
    EXPECT_EQ(parsed.folder, "site");
    EXPECT_EQ(parsed.title, "Tunemill Player");
    EXPECT_EQ(parsed.skin, "real-like");
    EXPECT_TRUE(parsed.autoStart && parsed.autoNext && parsed.loop && parsed.html && parsed.runtime);
    EXPECT_FALSE(parsed.shuffle || parsed.demo || parsed.serve || parsed.open);
    EXPECT_EQ(parsed.port, 0);
}

TEST(PublishArgumentsTest, EveryOptionReachesItsField) {
    cli::PublishArguments parsed =
        accepted({"--title", "-Live-", "--skin=simple", "--autostart", "0", "--autonext", "0", "--loop", "0",
                  "--shuffle", "1", "--html", "0", "--runtime", "0", "--serve", "--port", "8080", "--open",
                  "--folder", "one", "--folder", "two"});
    EXPECT_EQ(parsed.title, "-Live-") << "a value may begin with -";
    EXPECT_EQ(parsed.skin, "simple");
    EXPECT_EQ(parsed.folder, "two") << "the last of a repeated option counts";
    EXPECT_FALSE(parsed.autoStart || parsed.autoNext || parsed.loop || parsed.html || parsed.runtime);
    EXPECT_TRUE(parsed.shuffle && parsed.serve && parsed.open);
    EXPECT_EQ(parsed.port, 8080);
    EXPECT_TRUE(accepted({"--demo", "--folder", "d"}).demo);
}

TEST(PublishArgumentsTest, FilesKeepTheirOrderWhereverTheyStandAndWhateverTheyBeginWith) {
    TemporaryFolder folder;
    std::string named = folder.path("a=b.mp3");
    writeFile(named, {'x'});
    cli::PublishArguments parsed = accepted({"one.mp3=First", "-dash.mp3", "--folder", "site", "-", named + "=Tune",
                                             "--", "--loop", "--", "-h", "last.mp3"});
    EXPECT_EQ(pathsOf(parsed), (std::vector<std::string>{"one.mp3", "-dash.mp3", "-", named, "--loop", "--", "-h",
                                                         "last.mp3"}));
    EXPECT_EQ(parsed.tracks[0].title, "First");
    EXPECT_EQ(parsed.tracks[1].title, "-dash") << "titled by its name without the extension";
    EXPECT_EQ(parsed.tracks[3].title, "Tune") << "the file's own = is part of its name";
    EXPECT_EQ(parsed.folder, "site");
    EXPECT_TRUE(parsed.loop) << "--loop after -- is a file";
}

TEST(PublishArgumentsTest, HelpListsEveryOptionOnOneLineAndVersionNamesTheRelease) {
    cli::CommandLineReply help = replied({"--folder", "x", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.toStandardOutput);
    for (const char* option : {"--folder DIR", "--title TEXT", "--skin SKIN", "--autostart 0|1", "--autonext 0|1",
                               "--loop 0|1", "--shuffle 0|1", "--html 0|1", "--runtime 0|1", "--demo", "--serve",
                               "--port N", "--open", "--upload URL", "--dry-run", "--accept-host-key KEY",
                               "--ca-file FILE", "--plain-ftp", "--site-url URL", "-h,--help", "--version"}) {
        int lines = 0;
        for (const std::string& line : linesOf(help.text))
            if (line.rfind(std::string("  ") + option + " ", 0) == 0) {
                ++lines;
                EXPECT_GT(line.find_first_not_of(' ', 2 + std::string(option).size()), 20u) << line;
            }
        EXPECT_EQ(lines, 1) << option << " in\n" << help.text;
    }
    EXPECT_EQ(replied({"-h"}).text, help.text);

    cli::CommandLineReply version = replied({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "tunemill-publish 1.2.2\n");
}

TEST(PublishArgumentsTest, AMistakeIsOneLineAndAPointerToTheHelp) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> mistakes = {
        {{"--folder", "x", "--colour", "red", "a.mp3"}, "unknown option --colour"},
        {{"--folder", "x", "--loop=yes", "a.mp3"}, "takes 0 or 1, not \"yes\""},
        {{"--folder", "x", "--html", "true", "a.mp3"}, "takes 0 or 1, not \"true\""},
        {{"--folder", "x", "--serve", "--port", "70000"}, "from 0 to 65535, not \"70000\""},
        {{"--folder", "x", "--serve", "--port", "+80"}, "not \"+80\""},
        {{"a.mp3", "--folder"}, "--folder"},
        {{"a.mp3"}, "--folder is missing"},
        {{"--folder", "x"}, "no files to publish"},
        {{"--demo", "--folder", "x", "a.mp3"}, "--demo makes its own tracks; give no files with it"},
        {{"--folder", "x", "--open", "a.mp3"}, "--open and --port go with --serve"},
        {{"--folder", "x", "--port", "8080", "a.mp3"}, "--open and --port go with --serve"},
        {{"--folder", "x", "--embed-base", "javascript:alert(11)", "a.mp3"}, "not \"javascript:alert(11)\""},
        {{"--folder", "x", "--embed-base", "data:text/html,<b>", "a.mp3"}, "http:// or https://"},
        {{"--folder", "x", "--upload", "sftp://me:secret@host/site"}, "holds a password"},
        {{"--folder", "x", "--upload", "http://example.org/site"}, "in the clear over http://"},
        {{"--folder", "x", "--upload", "gopher://host/site"}, "sftp://, ftp://, ftps:// or https://"},
        {{"--folder", "x", "--upload", "sftp://host:0/site"}, "port"},
        {{"--folder", "x", "--upload", "sftp://host/site/../etc"}, "\"..\""},
        {{"--folder", "x", "--upload", "host/site"}, "such as sftp://host/folder"},
        {{"--folder", "x", "--dry-run", "a.mp3"}, "go with --upload"},
        {{"--folder", "x", "--site-url", "https://example.org/", "a.mp3"}, "go with --upload"},
        {{"--folder", "x", "--upload", "sftp://h/x", "--site-url", "ftp://h/x"}, "http:// or https://"},
        {{"--folder", "x", "--serve", "--upload", "sftp://host/site"}, "do not go together"},
        {{"--folder", "x", "--upload", "sftp://host/x", "--accept-host-key", "MD5:aa"}, "SHA256:"},
    };
    for (const auto& [arguments, what] : mistakes) {
        cli::CommandLineReply reply = replied(arguments);
        EXPECT_EQ(reply.status, 2) << what;
        EXPECT_FALSE(reply.toStandardOutput);
        std::vector<std::string> lines = linesOf(reply.text);
        ASSERT_EQ(lines.size(), 2u) << reply.text;
        EXPECT_EQ(lines[0].rfind("tunemill-publish: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(what), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "Run with --help for more information.");
    }
}
