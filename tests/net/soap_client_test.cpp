// The SOAP client against the training customs service on 127.0.0.1 over HTTPS: uploads
// taken and refused, outcomes fetched as attachments (MIME and DIME), and every failure the
// windows must turn into their messages: HTTP 500, SOAP fault, a page that is not SOAP, a
// dropped connection, time limits, a refused connection, an untrusted certificate, a wrong
// host name. Basic authentication goes out only when asked for.

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "net/soap_transport.h"
#include "sim_server.h"
#include "store/safe_file.h"
#include "support/cms/cms_signing.h"
#include "support/temp_folder.h"

namespace braxol::net {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string GoldenFlow() {
    QFile file(QString(BRAXOL_SIM_GOLDEN) + "/ABCD0315.C01");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

class SoapClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        simFolder_ = new test::TempWorkFolder;
        sim::SimOptions options;
        options.folder = simFolder_->root() / "sim";
        sim_ = new sim::DoganaSimulator(options);
        sim_->start();
    }
    static void TearDownTestSuite() {
        delete sim_;
        delete simFolder_;
    }
    void SetUp() override {
        sim_->setFault(sim::Fault::None);
        sim_->setDelay(0);
    }

    SoapSettings Settings() const {
        SoapSettings s;
        s.endpoint = QUrl(QString::fromStdString(sim_->address()));
        s.caFile = QString::fromStdString(sim_->certificates().authority.string());
        return s;
    }
    NetworkSoapTransport Transport(const SoapSettings& settings) const {
        return NetworkSoapTransport(settings, work.folders().temp);
    }
    SoapResult PutGoldenFlow(const SoapSettings& settings) {
        auto transport = Transport(settings);
        return transport.put(QByteArray::fromStdString(test::SignForTest(GoldenFlow())),
                             "ABCD0315.C01.p7m");
    }
    fs::path Attachment() const { return work.folders().temp / "BORLANDSOAPATTACHMENT0"; }

    static inline test::TempWorkFolder* simFolder_ = nullptr;
    static inline sim::DoganaSimulator* sim_ = nullptr;
    test::TempWorkFolder work;
};

TEST_F(SoapClientTest, PutTakenThenGetBringsTheOutcomeAsFirstAttachment) {
    const SoapResult put = PutGoldenFlow(Settings());
    ASSERT_TRUE(put.ok()) << SoapFailureText(put).toStdString() << put.detail.toStdString();
    EXPECT_TRUE(put.text.contains("successo")) << put.text.toStdString();
    const auto seen = sim_->lastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->soapAction, "\"put\"");
    EXPECT_EQ(seen->contentType, "text/xml; charset=utf-8");
    EXPECT_FALSE(seen->authorization);

    // Both names the program asks by: with ".p7m" (transmission) and without (verification).
    for (const QString name : {"ABCD0315.J01.p7m", "ABCD0315.J01"}) {
        fs::remove(Attachment());
        auto transport = Transport(Settings());
        const SoapResult get = transport.get(name);
        ASSERT_TRUE(get.ok()) << get.detail.toStdString();
        ASSERT_EQ(get.attachmentFiles.size(), 1u);
        EXPECT_EQ(get.attachmentFiles[0], Attachment());
        const auto document = ReadWholeFile(Attachment());
        ASSERT_TRUE(document);
        EXPECT_NE(document->find("\r\nBRAXOLIT00BGA00123X00000000"), std::string::npos)
            << *document;
        EXPECT_NE(document->find(" Sriga 4: produzione con accisa pari a zero"), std::string::npos);
    }
}

TEST_F(SoapClientTest, AttachmentsAsDimeToo) {
    test::TempWorkFolder folder;
    sim::SimOptions options;
    options.folder = folder.root() / "sim";
    options.dime = true;
    sim::DoganaSimulator dime(options);
    dime.start();
    SoapSettings settings = Settings();
    settings.endpoint = QUrl(QString::fromStdString(dime.address()));
    settings.caFile = QString::fromStdString(dime.certificates().authority.string());
    ASSERT_TRUE(PutGoldenFlow(settings).ok());
    auto transport = Transport(settings);
    const SoapResult get = transport.get("ABCD0315.J01");
    ASSERT_TRUE(get.ok()) << get.detail.toStdString();
    ASSERT_EQ(get.attachmentFiles.size(), 1u);
    EXPECT_NE(ReadWholeFile(Attachment())->find("BRAXOL"), std::string::npos);
}

TEST_F(SoapClientTest, RefusedUploadsAnswerWithoutSuccesso) {
    auto transport = Transport(Settings());
    const SoapResult tampered = transport.put(
        QByteArray::fromStdString(test::TamperedSignature(GoldenFlow())), "ABCD0315.C01.p7m");
    ASSERT_TRUE(tampered.ok());
    EXPECT_FALSE(tampered.text.contains("successo")) << tampered.text.toStdString();
    EXPECT_TRUE(tampered.text.contains("firma non valida"));

    sim_->setFault(sim::Fault::Refuse);
    const SoapResult refused = PutGoldenFlow(Settings());
    ASSERT_TRUE(refused.ok());
    EXPECT_TRUE(refused.text.startsWith("RIFIUTATO")) << refused.text.toStdString();
    EXPECT_FALSE(refused.text.contains("successo"));
}

TEST_F(SoapClientTest, AnOutcomeNotThereComesWithoutAttachment) {
    for (sim::Fault fault : {sim::Fault::None, sim::Fault::NoAttachment}) {
        if (fault == sim::Fault::NoAttachment) {
            ASSERT_TRUE(PutGoldenFlow(Settings()).ok());
        }
        sim_->setFault(fault);
        auto transport = Transport(Settings());
        const SoapResult get =
            transport.get(fault == sim::Fault::None ? "ZZZZ0101.J99" : "ABCD0315.J01");
        ASSERT_TRUE(get.ok()) << get.detail.toStdString();
        EXPECT_TRUE(get.attachmentFiles.empty());
        EXPECT_FALSE(fs::exists(Attachment()));
    }
}

// The simulator's negative outcome on demand: the upload is taken, its outcome discards it.
TEST_F(SoapClientTest, ADiscardedFlowIsTakenAndItsOutcomeSaysSo) {
    sim_->setFault(sim::Fault::Discard);
    const SoapResult put = PutGoldenFlow(Settings());
    ASSERT_TRUE(put.ok()) << put.detail.toStdString();
    EXPECT_TRUE(put.text.contains("successo")) << put.text.toStdString();
    fs::remove(Attachment());
    auto transport = Transport(Settings());
    ASSERT_TRUE(transport.get("ABCD0315.J01.p7m").ok());
    const auto document = ReadWholeFile(Attachment());
    ASSERT_TRUE(document);
    const std::size_t record = document->find("\r\nBRAXOL") + 2;
    EXPECT_EQ((*document)[record + 42], '1') << *document;
    EXPECT_NE(document->find(" Eflusso scartato su richiesta del simulatore"), std::string::npos);
}

struct FailureCase {
    sim::Fault fault;
    SoapFailure failure;
};

TEST_F(SoapClientTest, ServerFailuresAreFailuresNeverResults) {
    for (const FailureCase& c : {FailureCase{sim::Fault::Http500, SoapFailure::HttpStatus},
                                 FailureCase{sim::Fault::SoapFault, SoapFailure::Fault},
                                 FailureCase{sim::Fault::NotSoap, SoapFailure::NotSoap},
                                 FailureCase{sim::Fault::Drop, SoapFailure::Connection}}) {
        sim_->setFault(c.fault);
        const SoapResult put = PutGoldenFlow(Settings());
        EXPECT_EQ(put.failure, c.failure) << static_cast<int>(c.fault) << put.detail.toStdString();
        auto transport = Transport(Settings());
        const SoapResult get = transport.get("ABCD0315.J01");
        EXPECT_EQ(get.failure, c.failure) << static_cast<int>(c.fault);
        EXPECT_FALSE(fs::exists(Attachment()));
        if (c.fault == sim::Fault::Http500) {
            EXPECT_EQ(put.httpStatus, 500);
        }
        if (c.fault == sim::Fault::SoapFault) {
            EXPECT_EQ(put.faultString, "Servizio temporaneamente non disponibile");
        }
    }
}

TEST_F(SoapClientTest, ASlowReplyEndsAtTheReplyTimeLimit) {
    sim_->setDelay(5000);
    SoapSettings settings = Settings();
    settings.replyTimeout = milliseconds(300);
    const SoapResult put = PutGoldenFlow(settings);
    EXPECT_EQ(put.failure, SoapFailure::Timeout) << put.detail.toStdString();
}

TEST_F(SoapClientTest, ASilentServerEndsAtTheConnectTimeLimit) {
    // A listener that never speaks TLS.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SoapSettings settings = Settings();
    settings.endpoint = QUrl(QString("https://127.0.0.1:%1/x").arg(silent.serverPort()));
    settings.connectTimeout = milliseconds(300);
    const SoapResult put = PutGoldenFlow(settings);
    EXPECT_EQ(put.failure, SoapFailure::Timeout) << put.detail.toStdString();
}

TEST_F(SoapClientTest, NobodyListeningIsARefusedConnection) {
    quint16 port;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    SoapSettings settings = Settings();
    settings.endpoint = QUrl(QString("https://127.0.0.1:%1/x").arg(port));
    EXPECT_EQ(PutGoldenFlow(settings).failure, SoapFailure::ConnectionRefused);
}

TEST_F(SoapClientTest, CertificateAndHostNameAreAlwaysVerified) {
    SoapSettings untrusted = Settings();
    untrusted.caFile.clear();
    EXPECT_EQ(PutGoldenFlow(untrusted).failure, SoapFailure::Certificate);

    // The server's certificate names 127.0.0.1 only.
    SoapSettings otherName = Settings();
    otherName.endpoint.setHost("localhost");
    EXPECT_EQ(PutGoldenFlow(otherName).failure, SoapFailure::Certificate);

    SoapSettings unreadable = Settings();
    unreadable.caFile = QString::fromStdString((work.root() / "nessuna.pem").string());
    EXPECT_EQ(PutGoldenFlow(unreadable).failure, SoapFailure::Certificate);
    const int before = sim_->requests();
    SoapSettings plain = Settings();
    plain.endpoint.setScheme("http");
    EXPECT_EQ(PutGoldenFlow(plain).failure, SoapFailure::BadAddress);
    EXPECT_EQ(sim_->requests(), before);
}

TEST_F(SoapClientTest, BasicAuthenticationOnlyWhenGivenAndThePasswordNeverInTheResult) {
    test::TempWorkFolder folder;
    sim::SimOptions options;
    options.folder = folder.root() / "sim";
    options.user = "ABCD-00PROVA";
    options.password = "Segreta.2025";
    sim::DoganaSimulator guarded(options);
    guarded.start();
    SoapSettings settings = Settings();
    settings.endpoint = QUrl(QString::fromStdString(guarded.address()));
    settings.caFile = QString::fromStdString(guarded.certificates().authority.string());

    const SoapResult anonymous = PutGoldenFlow(settings);
    EXPECT_EQ(anonymous.failure, SoapFailure::HttpStatus);
    EXPECT_EQ(anonymous.httpStatus, 401);
    EXPECT_FALSE(guarded.lastRequest()->authorization);

    settings.user = "ABCD-00PROVA";
    settings.password = "Sbagliata.1";
    const SoapResult wrong = PutGoldenFlow(settings);
    EXPECT_EQ(wrong.httpStatus, 401);
    EXPECT_FALSE(wrong.detail.contains("Sbagliata")) << wrong.detail.toStdString();
    EXPECT_FALSE(SoapFailureText(wrong).contains("Sbagliata"));

    settings.password = "Segreta.2025";
    const SoapResult right = PutGoldenFlow(settings);
    ASSERT_TRUE(right.ok()) << right.detail.toStdString();
    EXPECT_EQ(guarded.lastRequest()->authorization, "Basic QUJDRC0wMFBST1ZBOlNlZ3JldGEuMjAyNQ==");
    EXPECT_FALSE(right.text.contains("Segreta"));
}

TEST_F(SoapClientTest, ACallInFlightKeepsTheEventLoopRunningAndCanBeCancelled) {
    sim_->setDelay(5000);
    auto transport = Transport(Settings());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++ticks == 5) transport.cancel();
    });
    tick.start(20);
    const SoapResult get = transport.get("ABCD0315.J01");
    EXPECT_EQ(get.failure, SoapFailure::Cancelled);
    EXPECT_GE(ticks, 5);
    EXPECT_FALSE(transport.busy());
}

}  // namespace
}  // namespace braxol::net
