// The files' scan by an outside antivirus server over ICAP (RFC 3507): the
// server's settings, the result of a scan, the scan itself (one RESPMOD
// request a file) and its self-test with the standard anti-virus test file.
//
// AnalyserFichierSse sends, on a new TCP connection, the ICAP header (the
// host text, the client name as User-Agent, "Allow: 204", "Connection:
// close" and the two offsets of the encapsulated parts), a request header
// "GET <name> HTTP/1.1", a response header announcing a chunked body, then
// the content as one chunk and the last chunk. The name is sent in ASCII:
// every character outside printable ASCII (control characters included, so
// that a name never adds a line to the request) becomes "?", every blank
// "_"; an empty name "/". The answer's header is read until its blank line,
// the peer's close or the time-out (3000 ms for the connection, for the send
// and for the whole receipt), at most the request's length and 1000 bytes
// (at least 16 KiB): "ICAP/1.0 204 " is a clean file (nil), "ICAP/1.0 200 "
// an infected one (the virus named by the header's "Threat=" item up to its
// ";"), any other header an answer not understood. A failure to connect, to
// send or to receive is told in the result with the socket's error code,
// never raised. The socket is closed in every case.
//
// The server is known by the IPv4 address its name resolved to when the
// settings were defined (a name that does not resolve keeps the address).
//
// TesterServeurSse scans the test file as "eicar.com" and raises unless the
// server names it "EICAR Test String" (ClamAV behind an ICAP server gives a
// local signature's name with its ".UNOFFICIAL" mark: taken as well).
//
// Threads: any; the scan blocks its caller for at most the time-outs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, Infecte)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, EchecConnexion)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, EchecEnvoi)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, EchecReception)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, EchecAnalyseReponse)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, TraceNonDetectee)
KS_CHAINE_RESSOURCE_EXTERNE(AnalyseAntiVirusSse, NatureInconnue)

struct TypeParametresSse {
  bool FInterrogerServeur = false;
  QString FNomServeur;
  uint32_t FAdresseIpServeur = 0;  // IPv4, network order
  uint16_t FPortTcpServeur = 1344;
  QString FTypeDeClient = QStringLiteral("C_ParametresSseParDefaut");
};

// The defaults: not asked, no name, 0.0.0.0, port 1344.
TypeParametresSse ParametresSseParDefaut();

// The port of ICAP servers, left out of the host text.
inline constexpr uint16_t cPortSseParDefaut = 1344;
// Each time-out of a scan.
inline constexpr int cDelaiSseMs = 3000;

// Where the settings live.
struct IStockageParametresSse : virtual IInterface {
  KS_INTERFACE(IStockageParametresSse, "{6E2D41B8-93A7-4C5F-8B1E-0D7A5C93F2E4}")
  virtual TypeParametresSse LireParametres() = 0;
  virtual void EcrireParametres(const TypeParametresSse& AParametres) = 0;

 protected:
  ~IStockageParametresSse() = default;
};

enum class TypeNatureResultatSse : uint8_t {
  sseInfecte, sseEchecConnexion, sseEchecEnvoi, sseEchecReception, sseEchecAnalyseReponse
};
KS_TYPE_ENUM(TypeNatureResultatSse, sseInfecte, sseEchecConnexion, sseEchecEnvoi, sseEchecReception,
             sseEchecAnalyseReponse)

struct IResultatSse : virtual IResultat {
  KS_INTERFACE(IResultatSse, "{B83F0E52-1A6D-4C97-A2E4-57C9D0F31B6A}")
  virtual QString GetNomServeur() = 0;
  virtual void SetNomServeur(const QString& AValeur) = 0;
  virtual QString GetNomFichier() = 0;
  virtual void SetNomFichier(const QString& AValeur) = 0;
  virtual TypeNatureResultatSse GetNature() = 0;
  virtual void SetNature(TypeNatureResultatSse AValeur) = 0;
  virtual int32_t GetCodeErreur() = 0;
  virtual void SetCodeErreur(int32_t AValeur) = 0;
  virtual QString GetNomVirus() = 0;
  virtual void SetNomVirus(const QString& AValeur) = 0;
  virtual QString GetReponse() = 0;
  virtual void SetReponse(const QString& AValeur) = 0;

 protected:
  ~IResultatSse() = default;
};

// Always an error; a cancellation for the three communication failures.
class TResultatSse : public TResultat, public virtual IResultatSse {
  KS_CLASSE_DECLAREE(TResultatSse, TResultat)
  KS_INTERFACES(IResultatSse)
 public:
  explicit TResultatSse(bool AutoLiberation = true) : TResultat(AutoLiberation) {}

  QString GetNomServeur() override { return FNomServeur; }
  void SetNomServeur(const QString& AValeur) override { FNomServeur = AValeur; }
  QString GetNomFichier() override { return FNomFichier; }
  void SetNomFichier(const QString& AValeur) override { FNomFichier = AValeur; }
  TypeNatureResultatSse GetNature() override { return FNature; }
  void SetNature(TypeNatureResultatSse AValeur) override { FNature = AValeur; }
  int32_t GetCodeErreur() override { return FCodeErreur; }
  void SetCodeErreur(int32_t AValeur) override { FCodeErreur = AValeur; }
  QString GetNomVirus() override { return FNomVirus; }
  void SetNomVirus(const QString& AValeur) override { FNomVirus = AValeur; }
  QString GetReponse() override { return FReponse; }
  void SetReponse(const QString& AValeur) override { FReponse = AValeur; }

  // After the result part: the server, the file, the nature (a byte; an
  // unknown one refused), the error code, the virus, the answer.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  QString GetMessage() override;
  bool EstErreur() override { return true; }
  bool EstAnnulation() override;

 private:
  QString FNomServeur;
  QString FNomFichier;
  TypeNatureResultatSse FNature = TypeNatureResultatSse::sseInfecte;
  int32_t FCodeErreur = 0;
  QString FNomVirus;
  QString FReponse;
};

void DeclarerMetaInfoAnalyseAntiVirusSse();

// FNomServeur := AServeur; the address of its first IPv4 resolution, the
// former one kept when it does not resolve.
void DefinirServeurSse(TypeParametresSse& AParametres, const QString& AServeur);
QString AdresseIpSse(const TypeParametresSse& AParametres);
// The dotted address, ":<port>" after it unless the port is 1344.
QString HoteSse(const TypeParametresSse& AParametres);
// The host text without a name; the name alone when it holds the host text;
// else "name (host)".
QString LibelleServeurSse(const TypeParametresSse& AParametres);
// The request name a file name is sent as.
QByteArray NomRequeteSse(const QString& ANomFichier);
// The whole request of a scan.
QByteArray RequeteSse(const QByteArray& AContenu, const QString& ANomFichier, const TypeParametresSse& AParametres);
// The result of an answer's header (nil: clean).
Ptr<IResultatSse> InterpreterReponseSse(const QByteArray& AEntete, const QString& ANomFichier,
                                        const TypeParametresSse& AParametres);

// Nil: clean, or not asked.
Ptr<IResultatSse> AnalyserFichierSse(const QByteArray& AContenu, const QString& ANomFichier,
                                     const TypeParametresSse& AParametres);
// Nothing when not asked; raises when the server does not find the test file.
void TesterServeurSse(const TypeParametresSse& AParametres);
// The 68 bytes of the standard anti-virus test file.
QByteArray FichierTestEicar();

}  // namespace ks
