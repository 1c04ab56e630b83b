// Certificates, certificate stores and the rights objects are created with,
// on OpenSSL and the file system.
//
// A certificate (ICertificat) is an X.509 certificate and, when its store
// keeps one, the file of its private key. Its serialised form is its DER
// encoding: the platform's serialised store element (properties and all)
// has no counterpart here, so bytes serialised by another program are read
// only when they are a plain DER certificate.
//
// A store (IMagasinCertificats) is a folder, readable by its owner only
// (0700): one file per certificate, named after its SHA-1 thumbprint in
// upper-case hexadecimal, "<thumbprint>.cer" (DER; a PEM certificate in such
// a file is read too), its private key beside it, "<thumbprint>.key" (PEM,
// mode 0600). Any "*.cer" file of the folder counts, whatever its name: an
// administrator installs a certificate by copying its two files there. A file
// that does not read as a certificate (or above 64 KiB) is left out of the
// enumeration. The named stores of the machine and of the user are folders
// of the data root (network/plateforme/MagasinsCertificats.h).
//
// Rights (IDroitsWindows): the owner and mode an object is created with, from
// the few security texts the program uses: "D:NO_ACCESS_CONTROL" and
// "D:(D;;GA;;;NU)(A;;GA;;;WD)" give the service's user and group read and
// write (0660: never the world), "D:AI(A;;GA;;;SY)(A;;GA;;;BA)(A;;GR;;;BU)"
// (a private key's container) the owner alone (0600). Any other text is
// refused. A private key is never given more than 0600, whatever the text.
//
// Errors raise Exception with the messages below, each ending with a code
// (OpenSSL's error, else errno) and its text.
//
// Threads: an object belongs to one thread at a time; stores opened on the
// same folder from several threads see each other's files.
#pragma once

#include <openssl/types.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/system/Hachage.h"

namespace ks {

// One certificate: the certificate itself and where its private key is kept.
struct TContexteCertificat {
  TContexteCertificat() = default;
  TContexteCertificat(const TContexteCertificat&) = delete;
  TContexteCertificat& operator=(const TContexteCertificat&) = delete;
  ~TContexteCertificat();

  X509* Certificat = nullptr;  // owned
  QString FichierClePrivee;    // the key's file in its store; empty when none
};

// A private key in memory, freed with its owner.
struct TLibererClePrivee {
  void operator()(EVP_PKEY* ACle) const;
};
using TClePrivee = std::unique_ptr<EVP_PKEY, TLibererClePrivee>;

// The string types of GetSujet: the values alone ("FR, Quarn, serveur"), the
// values after their OID ("2.5.4.6=FR, ..."), after their short names
// ("C=FR, O=Quarn, CN=serveur"). The attributes come in the certificate's
// order.
inline constexpr uint32_t CERT_SIMPLE_NAME_STR = 1;
inline constexpr uint32_t CERT_OID_NAME_STR = 2;
inline constexpr uint32_t CERT_X500_NAME_STR = 3;

// The usages GetUsages answers (bits of a byte).
inline constexpr uint8_t cUsageAuthentificationClient = 1;   // 1.3.6.1.5.5.7.3.2
inline constexpr uint8_t cUsageAuthentificationServeur = 2;  // 1.3.6.1.5.5.7.3.1

struct ICertificat : virtual IInterface {
  KS_INTERFACE(ICertificat, "{6C0F2E5B-91D4-4B8A-A7E3-5F2C8D14B690}")
  // The context; nil when empty.
  virtual TContexteCertificat* GetContexte() = 0;
  // Takes AContexte over, freeing the one held.
  virtual void SetContexte(std::unique_ptr<TContexteCertificat> AContexte) = 0;
  // The certificate's DER bytes. Raises "Erreur de sérialisation d'un
  // certificat [...]" when empty or when encoding fails.
  virtual void Serialiser(QByteArray& AOctets) = 0;
  // Reads DER bytes; the new certificate (without key) replaces the one
  // held. Raises "Erreur de désérialisation d'un certificat [...]" on bytes
  // that are not one certificate, the one held kept.
  virtual void Deserialiser(const QByteArray& AOctets) = 0;
  // The subject as text of ATypeChaine (CERT_..._STR); answers its length
  // plus one (the platform counts the terminating zero), 1 for an empty
  // subject or an empty object.
  virtual int32_t GetSujet(uint32_t ATypeChaine, QString& AChaine) = 0;
  // The cUsage... bits of the extended key usages; 0 without the extension.
  virtual uint8_t GetUsages() = 0;
  // The validity dates, UTC; 0 for an empty object.
  virtual TDateTime GetDateDebutValidite() = 0;
  virtual TDateTime GetDateFinValidite() = 0;
  // The SHA-1 digest of the DER bytes. Raises "Erreur d'évaluation de
  // l'empreinte numérique d'un certificat [...]" for an empty object.
  virtual void GetEmpreinteSha1(TypeEmpreinteSha1& AEmpreinte) = 0;
  // True with AAClePrivee set when the key's file is there and readable;
  // True with AAClePrivee false when the certificate has no key; False when
  // the key's file exists but cannot be read.
  virtual bool AClePrivee(bool& AAClePrivee) = 0;
  // Gives the key's file the rights of ASDDL (at most 0600). Raises
  // "Impossible de modifier les droits du conteneur de la clé privée du
  // certificat importé [...]" without key, on a refused text or a failed change.
  virtual void AffecterDroitsClePrivee(const QString& ASDDL) = 0;
  // The SHA-1 signature of AOctets by the private key (RSA: PKCS #1 v1.5),
  // its bytes in reverse order (the platform's little-endian form). Raises
  // AcquerirClePriveeCertificat's text without key.
  virtual void Signer(const QByteArray& AOctets, QByteArray& ASignature) = 0;

 protected:
  ~ICertificat() = default;
};

// A store's handle: its name and its folder.
struct TPoigneeMagasinCertificats {
  QString Nom;
  QString Dossier;  // without final '/'
};

struct IMagasinCertificats : virtual IInterface {
  KS_INTERFACE(IMagasinCertificats, "{0D5B7A41-3E86-4F2C-9B17-C84E2A6D3F05}")
  // The handle; nil when empty.
  virtual const TPoigneeMagasinCertificats* GetHandle() = 0;
  virtual void SetHandle(std::unique_ptr<TPoigneeMagasinCertificats> AHandle) = 0;
  // One certificate per "*.cer" file that reads as one, in file-name order.
  virtual void GetCertificats(std::vector<Ptr<ICertificat>>& ACertificats) = 0;
  // Writes ACertificat as "<thumbprint>.cer", replacing any certificate of
  // the same thumbprint, with a copy of its private key (0600) when it has
  // one; with ASDDL not empty, the key then gets those rights. ANouveau is
  // the stored certificate. Raises "Échec de l'ajout d'un certificat dans un
  // magasin de certificats [...]"; a failed add leaves the store as it was.
  // What survives a crash: each file is written whole beside its name and
  // renamed over it; the certificate goes first, its key next, the replaced
  // files last, so a crash leaves at worst the same certificate twice.
  virtual void AjouterCertificat(ICertificat* ACertificat, const QString& ASDDL, Ptr<ICertificat>& ANouveau) = 0;
  // The certificate of that thumbprint; nil when absent (nothing raised).
  virtual void ChercherParEmpreinte(const TypeEmpreinteSha1& AEmpreinte, Ptr<ICertificat>& ACertificat) = 0;
  // The first certificate whose subject (CERT_SIMPLE_NAME_STR) holds ASujet,
  // case ignored; nil when none.
  virtual void ChercherParSujet(const QString& ASujet, Ptr<ICertificat>& ACertificat) = 0;

 protected:
  ~IMagasinCertificats() = default;
};

// The owner and mode an object is created with.
struct TDescripteurSecurite {
  uid_t Proprietaire;
  gid_t Groupe;
  uint32_t Mode;  // permission bits of a file; a folder adds x wherever r is
};
struct TAttributsSecurite {
  const TDescripteurSecurite* Descripteur;
  bool HeriterHandle;  // whether a child process inherits the object
};

struct IDroitsWindows : virtual IInterface {
  KS_INTERFACE(IDroitsWindows, "{A3E41C7D-5B20-4F96-8D3A-17C6E9B2F048}")
  virtual const TAttributsSecurite* GetAttributsSecurite() = 0;
  virtual const TDescripteurSecurite* GetDescripteurSecurite() = 0;

 protected:
  ~IDroitsWindows() = default;
};

// Empty objects.
void CreerCertificat(Ptr<ICertificat>& ACertificat);
void CreerMagasinCertificats(Ptr<IMagasinCertificats>& AMagasin);

// The store ANom, the folder of that name under ARacine. A store of the
// platform's names ("MY", "Root", "CA", "Trust", "TrustedPeople",
// "TrustedPublisher", "AuthRoot", "Disallowed", any case) is created on
// first opening (0700, with ARacine); any other must exist. Raises
// "Impossible d'ouvrir le magasin de certificats "<name>" [...]" for a name
// that is not one folder name, a missing store or a folder that cannot be made.
void OuvrirMagasinCertificatsDans(const QString& ARacine, const QString& ANom, Ptr<IMagasinCertificats>& AMagasin);

// The private key of AContexte, read from its file. Raises "Impossible
// d'accéder à la clé privée du certificat (...)" without key, on a file that
// cannot be read or a key that does not match the certificate.
TClePrivee AcquerirClePriveeCertificat(const TContexteCertificat* AContexte);

// The rights of ASDDL (see above). Raises "Le descripteur de sécurité n'a pas
// pu être créé [...]" for any other text.
void CreerDroitsWindows(const QString& ASDDL, bool AHeritable, Ptr<IDroitsWindows>& ADroits);

}  // namespace ks
