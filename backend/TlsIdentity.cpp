#include "backend/TlsIdentity.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
    if (!ok) throw TlsError(std::string("cannot make the TLS identity: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert makeCert(EVP_PKEY* key, const std::string& commonName, X509* issuerCert, EVP_PKEY* issuerKey, long days, bool isCa,
              const std::string& altNames) {
    Cert cert(X509_new());
    check(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;  // positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400L);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Mirvoda stand-in"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509* issuer = issuerCert ? issuerCert : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    if (isCa) {
        addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature,keyAgreement");
        addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
        addExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
        addExtension(cert.get(), issuer, NID_subject_alt_name, altNames);
    }
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return cert;
}

FILE* openPrivate(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "key file");
    ::fchmod(fd, 0600);
    FILE* f = ::fdopen(fd, "w");
    if (!f) ::close(fd);
    check(f != nullptr, "key file");
    return f;
}

void writeKey(const std::filesystem::path& file, EVP_PKEY* key) {
    FILE* f = openPrivate(file);
    bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    ok = (std::fclose(f) == 0) && ok;
    check(ok, "key file");
}

void writeCert(const std::filesystem::path& file, X509* cert) {
    FILE* f = std::fopen(file.c_str(), "w");
    check(f != nullptr, "certificate file");
    bool ok = PEM_write_X509(f, cert) == 1;
    ok = (std::fclose(f) == 0) && ok;
    check(ok, "certificate file");
}

Key readKey(const std::filesystem::path& file) {
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return nullptr;
    Key key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

Cert readCert(const std::filesystem::path& file) {
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return nullptr;
    Cert cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

// Valid for at least another day.
bool fresh(X509* cert) {
    std::time_t soon = std::time(nullptr) + 86400;
    return X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0;
}

bool isAddress(const std::string& name) {
    unsigned char buf[16];
    return inet_pton(AF_INET, name.c_str(), buf) == 1 || inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

bool namesHost(X509* cert, const std::string& name) {
    if (isAddress(name)) return X509_check_ip_asc(cert, name.c_str(), 0) == 1;
    return X509_check_host(cert, name.c_str(), name.size(), 0, nullptr) == 1;
}

}  // namespace FILE_LOCAL
}  // namespace

TlsFiles ensureTlsIdentity(const std::filesystem::path& folder, const std::vector<std::string>& extraNames) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    TlsFiles files{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    const auto caKeyFile = folder / "ca.key";

    std::vector<std::string> names{"localhost", "127.0.0.1", "::1"};
    for (const auto& n : extraNames)
        if (!n.empty() && n != "0.0.0.0" && n != "::") names.push_back(n);

    FILE_LOCAL::Cert ca = FILE_LOCAL::readCert(files.caCert);
    FILE_LOCAL::Key caKey = FILE_LOCAL::readKey(caKeyFile);
    if (!ca || !caKey || !FILE_LOCAL::fresh(ca.get()) || X509_check_private_key(ca.get(), caKey.get()) != 1) {
        caKey = FILE_LOCAL::newKey();
        ca = FILE_LOCAL::makeCert(caKey.get(), "Mirvoda stand-in authority", nullptr, nullptr, 3650, true, {});
        FILE_LOCAL::writeKey(caKeyFile, caKey.get());
        FILE_LOCAL::writeCert(files.caCert, ca.get());
        std::filesystem::remove(files.serverCert);
    }

    FILE_LOCAL::Cert leaf = FILE_LOCAL::readCert(files.serverCert);
    FILE_LOCAL::Key leafKey = FILE_LOCAL::readKey(files.serverKey);
    bool reuse = leaf && leafKey && FILE_LOCAL::fresh(leaf.get()) && X509_check_private_key(leaf.get(), leafKey.get()) == 1;
    if (reuse) {
        EVP_PKEY* caPub = X509_get0_pubkey(ca.get());
        reuse = X509_verify(leaf.get(), caPub) == 1;
        for (const auto& n : names) reuse = reuse && FILE_LOCAL::namesHost(leaf.get(), n);
    }
    if (!reuse) {
        std::string alt;
        for (const auto& n : names) {
            if (!alt.empty()) alt += ',';
            alt += FILE_LOCAL::isAddress(n) ? "IP:" : "DNS:";
            alt += n;
        }
        leafKey = FILE_LOCAL::newKey();
        leaf = FILE_LOCAL::makeCert(leafKey.get(), "localhost", ca.get(), caKey.get(), 397, false, alt);
        FILE_LOCAL::writeKey(files.serverKey, leafKey.get());
        FILE_LOCAL::writeCert(files.serverCert, leaf.get());
    }
    return files;
}

}  // namespace backend
