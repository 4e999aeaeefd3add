// The whole delivery against a real web server: the default master tables are packed as the
// publisher packs them, Debian's nginx serves the folder on loopback, and the game's master
// load fetches, unpacks, stores and caches them.
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "master/MasterLoadRun.h"
#include "master/MasterPack.h"
#include "master/MemoryMasterTableStore.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that nginx starts
// with the test's own environment.
extern char** environ;

namespace quill {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(QR_SOURCE_DIR) / "content/master";
const fs::path kNginx = "/usr/sbin/nginx";

// Only tries to connect and sends nothing. A refused connection is the normal answer while the
// server is still starting.
bool Accepts(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closed on failure as well, because the caller polls and would otherwise use up the file
    // descriptors.
    close(fd);
    return ok;
}

// nginx in the foreground, one process, everything it writes inside its own folder.
class Nginx {
public:
    // The port is picked before the start because the configuration has to name it. "daemon off"
    // keeps the spawned process itself as the server; a daemon would fork away, and pid_ would no
    // longer be the process to stop. The temporary paths are set because nginx creates those
    // folders at start, and its built-in locations may not be writable for the user running the
    // tests.
    Nginx(const fs::path& served, const testing::TempDir& dir) : port_(testing::FreeLoopbackPort()) {
        const std::string d = dir.Path().string();
        fs::create_directories(dir / "tmp");
        const fs::path conf = dir.Write("nginx.conf",
            "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + d + "/nginx.pid;\n"
            "error_log " + d + "/error.log;\nevents { worker_connections 64; }\n"
            "http {\n  access_log " + d + "/access.log;\n"
            "  client_body_temp_path " + d + "/tmp/body;\n  proxy_temp_path " + d + "/tmp/proxy;\n"
            "  fastcgi_temp_path " + d + "/tmp/fastcgi;\n  uwsgi_temp_path " + d + "/tmp/uwsgi;\n"
            "  scgi_temp_path " + d + "/tmp/scgi;\n"
            "  server {\n    listen 127.0.0.1:" + std::to_string(port_) + ";\n    root " + served.string() +
            ";\n    location / { }\n  }\n}\n");
        // Named variables, since argv keeps bare pointers into these strings and they must live
        // until posix_spawn returns.
        const std::string prefix = d + "/", confText = conf.string(), errorLog = d + "/error.log";
        // -e sends errors that occur before the configuration is read to the same log. The null
        // pointer ends the list.
        std::vector<char*> argv = {const_cast<char*>(kNginx.c_str()), const_cast<char*>("-p"),
                                   const_cast<char*>(prefix.c_str()), const_cast<char*>("-e"),
                                   const_cast<char*>(errorLog.c_str()), const_cast<char*>("-c"),
                                   const_cast<char*>(confText.c_str()), nullptr};
        // After a failed spawn the pid is not defined; -1 makes Ready() return false at once and
        // leaves the destructor nothing to stop.
        if (posix_spawn(&pid_, kNginx.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~Nginx() {
        // A pid of 0 or -1 would make kill() signal a whole process group or every process it may
        // reach.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits for the end, so no zombie stays behind and nginx is done with its folder before
        // that is deleted.
        waitpid(pid_, nullptr, 0);
    }
    // Waits (bounded) until the server takes connections; false when it died or never did.
    bool Ready() const {
        // The steady clock keeps the limit at ten seconds even if the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            if (Accepts(port_)) return true;
            // With WNOHANG the call returns 0 while nginx runs and its pid once it has ended, so a
            // server that fails at start is noticed without waiting out the limit.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
        }
        return false;
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    uint16_t port_;
    pid_t pid_ = -1;
};

// Data rows of the table files that travel in one kind of archive.
size_t ContentRows(bool versionArchive) {
    size_t rows = 0;
    for (const auto& entry : fs::directory_iterator(kContent)) {
        if (!entry.is_regular_file()) continue;  // env/: the other environments' own tables
        // The file name without its extension is the table's name, which decides the archive it
        // travels in.
        if (IsVersionArchiveTable(entry.path().stem().string()) != versionArchive) continue;
        std::ifstream in(entry.path());
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line)) lines += !line.empty();
        // Takes off the lines of names and attributes: a file with five non-empty lines has three
        // rows. Each file must have both lines, as the count is unsigned.
        rows += lines - 2;
    }
    return rows;
}

TEST(NginxDelivery, LoadsTheDefaultMasterFromAPackedFolder) {
    ASSERT_TRUE(fs::exists(kNginx)) << "nginx-light is in tools/deps/packages.txt; run make deps";
    const DeliverySettingsRead settings = LoadDeliverySettings(DefaultDeliverySettingsPath());
    ASSERT_TRUE(settings.value) << settings.error;
    testing::TempDir served, nginxDir;
    MasterPackOptions pack;
    pack.in = kContent;
    pack.out = served.Path();
    // The load below unscrambles with the key from the same settings, so packing with any other
    // would make it fail.
    pack.scrambleKey = settings.value->scrambleKey;
    const MasterPackResult packed = PackMasterFolder(pack);
    ASSERT_TRUE(packed.ok()) << packed.error;

    // Declared after the two folders and therefore destroyed first: the server stops before its
    // files disappear.
    Nginx nginx(served.Path(), nginxDir);
    ASSERT_TRUE(nginx.Ready()) << "nginx did not start; see " << (nginxDir / "error.log");
    MemoryMasterTableStore store;
    PlainMasterPlayerRecord player;
    const MasterLoadRun run = RunMasterLoad(*settings.value, nginx.BaseUrl(), store, player, 30);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.archives, 2u);
    // The cached rows are those of the game tables alone; the version archive's rows are counted
    // through the store instead.
    EXPECT_EQ(run.cachedRows, ContentRows(false));
    EXPECT_EQ(store.GetAllData("version_info").Rows.size() + store.GetAllData("released_resource").Rows.size(),
              ContentRows(true));
    EXPECT_EQ(player.gameVersion, run.gameVersion);
    EXPECT_GT(run.gameVersion, 0);
    // nginx saw both requests, each with the time-stamp query.
    std::ifstream log(nginxDir / "access.log");
    const std::string access((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The search stops at "t=" because the stamp after it differs from run to run.
    EXPECT_NE(access.find("GET /master/prd/version_2.json.encrypted.zip?t="), std::string::npos) << access;
    EXPECT_NE(access.find("GET /master/prd/game_new2.json.encrypted.zip?t="), std::string::npos) << access;
}

}  // namespace
}  // namespace quill
