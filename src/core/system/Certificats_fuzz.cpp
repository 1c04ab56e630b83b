// Fuzz target of a certificate's serialised bytes: what reads writes back to
// bytes that read and write again the same, and its certificate answers its subject, usages, dates and
// thumbprint; a refused input leaves the certificate held as it was. The same
// bytes as a store's file (where PEM is read too): the store enumerates one
// certificate or none, and finds what it enumerates by its thumbprint.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "core/objects/Exception.h"
#include "core/system/Certificats.h"
#include "core/testing/Fuzz.h"

namespace {

// A small self-signed certificate with the extensions the program reads.
QByteArray CertificatFuzz(const char* AUsages) {
  EVP_PKEY* cle = EVP_EC_gen("P-256");
  X509* certificat = X509_new();
  X509_set_version(certificat, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificat), 7);
  X509_gmtime_adj(X509_getm_notBefore(certificat), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificat), 86400);
  X509_set_pubkey(certificat, cle);
  X509_NAME* nom = X509_get_subject_name(certificat);
  X509_NAME_add_entry_by_txt(nom, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("FR"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("serveur, \"é\""), -1,
                             -1, 0);
  X509_set_issuer_name(certificat, nom);
  if (AUsages) {
    X509V3_CTX contexte;
    X509V3_set_ctx_nodb(&contexte);
    X509V3_set_ctx(&contexte, certificat, certificat, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &contexte, NID_ext_key_usage, AUsages);
    X509_add_ext(certificat, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(certificat, cle, EVP_sha256());
  unsigned char* der = nullptr;
  const int taille = i2d_X509(certificat, &der);
  QByteArray octets(reinterpret_cast<const char*>(der), taille > 0 ? taille : 0);
  OPENSSL_free(der);
  X509_free(certificat);
  EVP_PKEY_free(cle);
  return octets;
}

// The bytes as the one certificate file of a store.
void MagasinFuzz(const QByteArray& AOctets) {
  using namespace ks;
  static QTemporaryDir racine;
  Ptr<IMagasinCertificats> magasin;
  OuvrirMagasinCertificatsDans(racine.path(), QStringLiteral("MY"), magasin);
  QFile fichier(magasin->GetHandle()->Dossier + QStringLiteral("/fuzz.cer"));
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  fichier.write(AOctets);
  fichier.close();
  std::vector<Ptr<ICertificat>> certificats;
  magasin->GetCertificats(certificats);
  KS_FUZZ_VERIFIER(certificats.size() <= 1);
  if (certificats.empty()) return;
  TypeEmpreinteSha1 empreinte;
  certificats[0]->GetEmpreinteSha1(empreinte);
  Ptr<ICertificat> trouve;
  magasin->ChercherParEmpreinte(empreinte, trouve);
  KS_FUZZ_VERIFIER(trouve);
  bool cle = true;
  KS_FUZZ_VERIFIER(trouve->AClePrivee(cle) && !cle);
}

}  // namespace

KS_FUZZ(Certificats) {
  using namespace ks;
  static const QByteArray connu = CertificatFuzz("clientAuth");
  Ptr<ICertificat> certificat;
  CreerCertificat(certificat);
  certificat->Deserialiser(connu);
  MagasinFuzz(fuzz::Octets(Donnees, Taille));
  try {
    certificat->Deserialiser(fuzz::Octets(Donnees, Taille));
  } catch (const Exception&) {
    QByteArray garde;
    certificat->Serialiser(garde);
    KS_FUZZ_VERIFIER(garde == connu);
    return;
  }
  QByteArray ecrit, encore;
  certificat->Serialiser(ecrit);
  Ptr<ICertificat> relu;
  CreerCertificat(relu);
  relu->Deserialiser(ecrit);
  relu->Serialiser(encore);
  KS_FUZZ_VERIFIER(encore == ecrit);
  QString sujet;
  for (uint32_t type : {CERT_SIMPLE_NAME_STR, CERT_OID_NAME_STR, CERT_X500_NAME_STR})
    KS_FUZZ_VERIFIER(certificat->GetSujet(type, sujet) == int32_t(sujet.size()) + 1);
  KS_FUZZ_VERIFIER((certificat->GetUsages() & ~3) == 0);
  (void)certificat->GetDateDebutValidite();
  (void)certificat->GetDateFinValidite();
  TypeEmpreinteSha1 empreinte;
  certificat->GetEmpreinteSha1(empreinte);
  bool cle = true;
  KS_FUZZ_VERIFIER(certificat->AClePrivee(cle) && !cle);
}

KS_FUZZ_GRAINES(Certificats) {
  Graines.append(CertificatFuzz(nullptr));
  Graines.append(CertificatFuzz("clientAuth,serverAuth"));
  Graines.append(CertificatFuzz("serverAuth").left(100));
  const QByteArray base64 = CertificatFuzz("clientAuth").toBase64();
  QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
  for (qsizetype i = 0; i < base64.size(); i += 64) pem += base64.mid(i, 64) + '\n';
  Graines.append(pem + "-----END CERTIFICATE-----\n");
}
