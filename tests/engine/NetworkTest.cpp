/*
 * Tests the HTTP client, zip unpacking and the updater against servers on the loopback address, so
 * no outside network is needed. Server handlers run on threads of their own, while answers come
 * back as main thread tasks, so a test sends a request and then pumps those tasks until its
 * callback has run. Loopback supplies stalled and broken replies, and zipOf builds archives,
 * including ones that must be refused. UpdaterTest joins these with a target folder and a settings
 * file, to show that a failed update changes neither the old files nor the recorded version.
 */
#include <future>
#include <optional>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "engine/base/MainThread.h"
#include "engine/network/Http.h"
#include "engine/network/Updater.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/Settings.h"
#include "tests/engine/FileText.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

/// Runs the main thread's tasks until `done`.
bool pumpUntil(const std::function<bool()>& done) {
    // Sleeping alone would never see an answer, since callbacks run only inside
    // runMainThreadTasks. The tasks run before `done` is asked, so an answer delivered in this
    // round counts at once.
    return test::eventually([&] {
        runMainThreadTasks();
        return done();
    });
}

/// An HTTP server on a free loopback port, whose "/slow" answers only when the test ends and whose "/cut" breaks
/// off its reply.
class Loopback {
public:
    Loopback() {
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // The flag is set before the wait, so a test can tell that the request has arrived
            // while its answer is still held back.
            slowAsked = true;
            mRelease.wait();
            response.set_content("late", "text/plain");
        });
        server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // The reply promises 1000 bytes, writes 8 and then returns false, which makes httplib
            // drop the connection. The client sees a started body that never becomes complete.
            response.set_content_provider(1000, "application/zip", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("PK\3\4 cut", 8);
                return false;
            });
        });
        // Binding comes before the thread starts, so the port is known as soon as the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a test could send to a server that is not running yet, or the
        // destructor could try to stop one.
        EXPECT_TRUE(test::eventually([this] { return server.is_running(); }));
    }

    ~Loopback() {
        // The release must come first. A "/slow" handler still waiting would keep the server's
        // thread from ending, and the join would hang.
        mReleaser.set_value();
        server.stop();
        mThread.join();
    }

    std::string url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

    httplib::Server server;
    int port = 0;
    std::atomic<bool> slowAsked = false;

private:
    std::promise<void> mReleaser;
    // It is made from mReleaser and so must be declared after it. A shared future lets several
    // "/slow" handlers wait for the same release.
    std::shared_future<void> mRelease = mReleaser.get_future().share();
    std::thread mThread;
};

TEST(Http, RequestsFromAnyThreadAreAnsweredOnTheMainThreadWithTheirTags) {
    Loopback loopback;
    loopback.server.Get("/greeting", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("你好 " + request.get_param_value("name"), "text/plain");
    });
    loopback.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("X-Kind") + ":" + request.body, "text/plain");
    });

    const auto mainThread = std::this_thread::get_id();
    std::vector<HttpResponse> answers;
    const auto keep = [&](const HttpResponse& response) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answers.push_back(response);
    };
    // The requests leave from a second thread that has ended before the pumping starts, so the
    // check in `keep` can tell the main thread from the asking one.
    std::thread([&] {
        http().get(loopback.url("/greeting?name=li"), "hello", keep);
        http().send({.url = loopback.url("/echo"),
                     .tag = "echo",
                     .post = true,
                     .body = "{\"a\":1}",
                     .headers = {"X-Kind: json"}},
                    keep);
        http().get(loopback.url("/absent"), "absent", keep);
    }).join();
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 3; }));

    // The answers may arrive in any order. Sorted by tag they are absent, echo, hello.
    std::ranges::sort(answers, {}, &HttpResponse::tag);
    EXPECT_EQ(answers[0].tag, "absent");
    // A 404 is a complete answer and keeps its status, yet it does not count as success.
    EXPECT_EQ(answers[0].status, 404);
    EXPECT_FALSE(answers[0].succeeded());
    EXPECT_EQ(answers[1].tag, "echo");
    EXPECT_EQ(answers[1].body, "json:{\"a\":1}");
    EXPECT_EQ(answers[2].tag, "hello");
    EXPECT_EQ(answers[2].status, 200);
    EXPECT_EQ(answers[2].body, "你好 li");
}

/// A loopback port where nothing listens.
int unusedPort() {
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back. Closing the
    // socket leaves the port without a listener, so a connection to it is refused.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(handle);
    return ntohs(address.sin_port);
}

TEST(Http, NoCompleteAnswerIsStatusMinusOne) {
    Loopback loopback;
    const int closedPort = unusedPort();

    const std::pair<std::string, HttpRequest> cases[] = {
        {"time-out", {.url = loopback.url("/slow"), .timeout = 0.2f}},
        {"cut reply", {.url = loopback.url("/cut")}},
        {"refused", {.url = fmt::format("http://127.0.0.1:{}/", closedPort)}},
        {"not http", {.url = "file:///etc/hostname"}},
    };
    std::map<std::string, HttpResponse> answers;
    // Each case is copied because the array is const and the request still needs its tag. The tags
    // must differ, as they are the keys by which the answers are counted.
    for (auto [name, request] : cases) {
        request.tag = name;
        http().send(request, [&](const HttpResponse& response) { answers[response.tag] = response; });
    }
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == std::size(cases); }));
    for (const auto& [name, answer] : answers) {
        EXPECT_EQ(answer.status, -1) << name;
        // The bytes that came before the break in the cut reply must not be handed on as a body.
        EXPECT_EQ(answer.body, "") << name;
        EXPECT_NE(answer.error, "") << name;
    }
}

TEST(Http, AClientsReadTimeOutEndsAReplyThatStallsLongBeforeTheRequestsOwnLimit) {
    Loopback loopback;
    // A client of its own keeps these short limits away from the one that http() returns.
    HttpClient client;
    // Only the limit of 1 second can end the stalled reply within the 8 seconds checked below; the
    // other limit is 10 and the request's own is 60.
    client.setTimeouts(10, 1);
    std::optional<HttpResponse> answer;
    const auto asked = std::chrono::steady_clock::now();
    client.send({.url = loopback.url("/slow"), .tag = "slow", .timeout = 60},
                [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(8));
    client.shutDown();
}

/// Writes a key and a certificate for 127.0.0.1 that no authority signed, and returns their paths.
std::pair<std::string, std::string> selfSignedCertificate() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // The certificate is valid from now for 3600 seconds.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    // The name belongs to the certificate and is changed in place, so it is not freed here.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the signature is made with the certificate's own
    // key. Signing comes last because it covers the fields set before it.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());

    const std::string keyPath = test::scratchDir() / "key.pem", certificatePath = test::scratchDir() / "cert.pem";
    FILE* file = fopen(keyPath.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // password.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    fclose(file);
    file = fopen(certificatePath.c_str(), "w");
    PEM_write_X509(file, certificate);
    fclose(file);
    X509_free(certificate);
    EVP_PKEY_free(key);
    // The certificate comes first in the pair, though the key was written first.
    return {certificatePath, keyPath};
}

TEST(Http, AServerWhoseCertificateIsNotTrustedGetsNoRequest) {
    const auto [certificate, key] = selfSignedCertificate();
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    bool asked = false;
    server.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        asked = true;
        response.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    ASSERT_TRUE(test::eventually([&] { return server.is_running(); }));

    std::optional<HttpResponse> answer;
    http().get(fmt::format("https://127.0.0.1:{}/", port), "tls",
               [&](const HttpResponse& response) { answer = response; });
    // This does not return on failure, because the server must still be stopped and its thread
    // joined.
    EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    server.stop();
    thread.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, -1);
    // The text shows that the certificate was the reason, and not a connection that failed for
    // another cause.
    EXPECT_THAT(answer->error, testing::HasSubstr("certificate"));
    // The handler writes this plain bool on a server thread. Reading it is sound only because the
    // thread has been joined.
    EXPECT_FALSE(asked);
}

// One item for zipOf. A name that ends in '/' becomes a folder and its contents are ignored; with
// `link` set, the contents are the path that the symbolic link points to.
struct Entry {
    std::string name;
    std::string contents;
    bool link = false;
};

std::string zipOf(const std::vector<Entry>& entries) {
    const fs::path path = test::scratchDir() / "made.zip";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& entry : entries) {
        // libzip does not copy the buffer and reads it only in zip_close, so the entries must stay
        // alive and unchanged until then.
        const zip_int64_t index =
            entry.name.ends_with('/')
                ? zip_dir_add(zip, entry.name.c_str(), 0)
                : zip_file_add(zip, entry.name.c_str(),
                               zip_source_buffer(zip, entry.contents.data(), entry.contents.size(), 0), 0);
        EXPECT_GE(index, 0) << entry.name;
        if (entry.link) {
            // The Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
            // which becomes 0xA1FF0000.
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
        }
    }
    EXPECT_EQ(zip_close(zip), 0);
    // The archive is written out by zip_close, so the file can be read only after it.
    std::string bytes = test::fileText(path);
    fs::remove(path);
    return bytes;
}

TEST(UnpackZip, ARefusalPartWayLeavesTheFolderAsItWas) {
    const fs::path folder = test::scratchDir() / "unpack";
    test::writeFile("unpack/kept/old.txt", "old");
    // "f" is stored as a file and "f/g.txt" needs it to be a folder, so unpacking fails at the
    // last entry, after three good ones.
    const fs::path archive = test::writeFile("update.zip", zipOf({{"kept/new.txt", "new"},
                                                                  {"deep/er/a.txt", "a"},
                                                                  {"f", "a file where a folder must go"},
                                                                  {"f/g.txt", "g"}}));
    EXPECT_FALSE(unpackZip(archive, folder));
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        left.push_back(entry.path().lexically_relative(folder).string());
    }
    std::ranges::sort(left);
    // Neither new.txt in the old folder nor the new folders deep and deep/er may remain.
    EXPECT_EQ(left, (std::vector<std::string>{"kept", "kept/old.txt"}));
}

// Starts from an installed version "1" with two files in the target folder, and serves whatever
// version and package a test sets through serve(). A test then calls update() for a whole run and
// compares the files, the settings and the folder beside them.
class UpdaterTest : public testing::Test {
protected:
    UpdaterTest() {
        loopback.server.Get("/version", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard hold(mLock);
            response.set_content(mVersion, "text/plain");
        });
        loopback.server.Get("/update.zip", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard hold(mLock);
            ++mPackageRequests;
            response.set_content(mPackage, "application/zip");
        });
        test::writeFile("writable/update/a.txt", "old a");
        test::writeFile("writable/update/keep.txt", "kept");
        EXPECT_TRUE(settings.setString("current-version-code", "1"));
    }

    // The hook is set through a free function and can hold references to a test's locals, so it
    // must not stay set after the test.
    void TearDown() override { setBeforeReplaceHook(nullptr); }

    void serve(std::string version, std::string package) {
        std::lock_guard hold(mLock);
        mVersion = std::move(version);
        mPackage = std::move(package);
    }

    // Runs one update to its end. If no result arrives, the expectation has already failed, and
    // the fallback value only gives the caller something to compare. Progress is added to the same
    // list on each call.
    UpdateResult update(std::string packagePath = "/update.zip") {
        Updater updater(settings, {.versionUrl = loopback.url("/version"),
                                   .packageUrl = loopback.url(packagePath),
                                   .target = target,
                                   .connectTimeout = 5});
        std::optional<UpdateResult> result;
        updater.start([this](int percent) { progress.push_back(percent); }, [&](UpdateResult end) { result = end; });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(UpdateResult::kNetworkFailed);
    }

    /// The old files and version are all there, and nothing was left beside them.
    void expectUnchanged(const std::string& what) {
        EXPECT_EQ(test::fileText(target / "a.txt"), "old a") << what;
        EXPECT_EQ(settings.getString("current-version-code"), "1") << what;
        std::vector<std::string> beside;
        // A temporary folder or file left next to the target would show up in this list.
        for (const auto& item : fs::directory_iterator(target.parent_path())) beside.push_back(item.path().filename());
        EXPECT_EQ(beside, std::vector<std::string>{"update"}) << what;
        // Seen from the target, "../evil.txt" would land in writable and "../../evil.txt" in the
        // scratch directory, so both places are checked.
        EXPECT_FALSE(fs::exists(test::scratchDir() / "evil.txt")) << what;
        EXPECT_FALSE(fs::exists(test::scratchDir() / "writable/evil.txt")) << what;
    }

    Loopback loopback;
    const fs::path target = test::scratchDir() / "writable/update";
    Settings settings{test::scratchDir() / "settings.txt"};
    std::vector<int> progress;
    int mPackageRequests = 0;

private:
    // Held by the handlers on the server's threads and by serve() on the test's thread, so a
    // version or package is never read while it is being replaced.
    std::mutex mLock;
    std::string mVersion;
    std::string mPackage;
};

TEST_F(UpdaterTest, MovesTheFilesIntoPlaceAndRecordsTheVersionLast) {
    std::string big(300000, 'x');
    // The version is served with a line end, which must be dropped: "2" is what gets recorded and
    // what the second update compares.
    serve("2\n", zipOf({{"a.txt", "new a"}, {"map/", ""}, {"map/town.tmx", "<map/>"}, {"big.bin", big}}));
    bool filesWereInPlace = false;
    // The new map must already be in the target when the hook runs. The flag starts as false, so
    // the test also fails if the hook is never called, and with several calls the last one
    // decides.
    setBeforeReplaceHook(
        [&](const fs::path&) { filesWereInPlace = test::fileText(target / "map/town.tmx") == "<map/>"; });

    EXPECT_EQ(update(), UpdateResult::kUpdated);
    EXPECT_TRUE(filesWereInPlace);
    EXPECT_EQ(test::fileText(target / "a.txt"), "new a");
    EXPECT_EQ(test::fileText(target / "keep.txt"), "kept");
    EXPECT_EQ(test::fileText(target / "big.bin"), big);
    EXPECT_EQ(settings.getString("current-version-code"), "2");
    ASSERT_FALSE(progress.empty());
    // The search stops at a neighbouring pair that does not rise, such as 40, 40 or 50, 40, so
    // finding none means strictly growing numbers.
    EXPECT_TRUE(std::ranges::adjacent_find(progress, std::greater_equal<>()) == progress.end());  // each once, upward
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);

    // The same version again downloads nothing.
    EXPECT_EQ(update(), UpdateResult::kUpToDate);
    EXPECT_EQ(mPackageRequests, 1);
}

TEST_F(UpdaterTest, RefusesAZipWithAnEntryThatLeavesItsFolder) {
    // Backslashes and drive letters must be refused on this platform too. "map/../../evil.txt"
    // goes one folder down and two up, so it ends outside even though it starts inside.
    const Entry evils[] = {
        {"../evil.txt", "evil"},          {"../../evil.txt", "evil"}, {"map/../../evil.txt", "evil"},
        {"/tmp/evil.txt", "evil"},        {"..\\evil.txt", "evil"},   {"C:/evil.txt", "evil"},
        {"link", "../../evil.txt", true},
    };
    for (const Entry& evil : evils) {
        // A good entry comes before the bad one, so an unpacker that wrote straight into the
        // target would already have replaced a.txt when it met the refusal.
        serve("2", zipOf({{"a.txt", "new a"}, evil}));
        EXPECT_EQ(update(), UpdateResult::kUnpackFailed) << evil.name;
        expectUnchanged(evil.name);
    }
}

TEST_F(UpdaterTest, AFailedDownloadOrUnpackLeavesTheOldFilesAndVersion) {
    // The columns are the case's name, the package path, the served version and the expected
    // result. For "/absent.zip" the server answers 404, which must count as a failed download and
    // not as a bad archive.
    const std::tuple<std::string, std::string, std::string, UpdateResult> cases[] = {
        {"cut package", "/cut", "2", UpdateResult::kNetworkFailed},
        {"no package", "/absent.zip", "2", UpdateResult::kNetworkFailed},
        {"no version", "/update.zip", "", UpdateResult::kNetworkFailed},
        {"not a zip", "/update.zip", "2", UpdateResult::kUnpackFailed},
    };
    for (const auto& [name, path, version, expected] : cases) {
        serve(version, "PK\3\4 this is no zip at all");
        EXPECT_EQ(update(path), expected) << name;
        expectUnchanged(name);
    }
}

TEST_F(UpdaterTest, DestroyingTheUpdaterGivesUpTheDownloadAndTellsNothing) {
    serve("2", "");
    // Declared outside the block, so a callback that came too late would still write to a living
    // variable and be noticed.
    bool told = false;
    {
        Updater updater(
            settings, {.versionUrl = loopback.url("/version"), .packageUrl = loopback.url("/slow"), .target = target});
        updater.start([&](int) { told = true; }, [&](UpdateResult) { told = true; });
        // This waits without running main thread tasks, so anything the updater has posted by now
        // is still queued when it is destroyed. The download is then surely under way, since
        // "/slow" has been asked.
        ASSERT_TRUE(test::eventually([&] { return loopback.slowAsked.load(); }));
    }
    // Gives queued tasks their chance to run, which is when a callback that outlived the updater
    // would show.
    runMainThreadTasks();
    EXPECT_FALSE(told);
    expectUnchanged("given up");
}

TEST_F(UpdaterTest, ThePackageVersionCountsWhenNothingWasDownloaded) {
    // Removes the version that the fixture recorded, so currentVersion() has to fall back to
    // packageVersion.
    ASSERT_TRUE(settings.remove("current-version-code"));
    serve("1.0", "");
    Updater updater(settings, {.versionUrl = loopback.url("/version"), .target = target, .packageVersion = "1.0"});
    EXPECT_EQ(updater.currentVersion(), "1.0");
    std::optional<UpdateResult> result;
    // An empty progress callback is accepted. No package address is given either, because equal
    // versions end the update before a download.
    updater.start({}, [&](UpdateResult end) { result = end; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, UpdateResult::kUpToDate);
}

}  // namespace
}  // namespace engine
