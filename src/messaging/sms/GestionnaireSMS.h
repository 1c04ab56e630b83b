// The client of the suite's SMS gateway: requests that send SMS and read
// their statuses and costs, and the connectivity test of the internet
// settings.
//
// A request is an XML document (root "RARA", ISO-8859-1), enciphered with the
// gateway's stream cipher (CryptageSMS.h), posted over HTTPS to the gateway
// (its certificate verified; the test gateway's authorities may be named by
// the option SMS.AutoriteServeurTest, trusted for it alone); the answer is
// deciphered and read back into the same document. Two protocol versions:
// TGestionnaireSMSV30 ("3.0") and TGestionnaireSMSV40 ("4.0", whose answers
// must say so), chosen by SMS.VersionGestionnaireSMS (0 or 40: 4.0; 30: 3.0).
//
// Options: the group "SMS" of OptionsCommunProduits, read when a client is
// made (host and port, test mode, Envoyer, the two traces, packet sizes).
// The gateway's host is configuration, none by default: an exchange then
// raises Exception "Aucun serveur de SMS n'est configuré.".
//
// Traces: with TracerEnvoi / TracerReponse the request / answer documents
// (they hold phone numbers and texts) are written to "Debug/SMS" under the
// application's data folder, owner-only; each file is replaced whole (a crash
// leaves the previous one or the new one).
//
// Failures: HTTP failures raise EExceptionWinhttp; an answer that is not
// enciphered goes to the exception journal (JournalException.h), then raises
// EMauvaisFormat; an answer that is not XML raises EXmlErreur (the document
// is then inactive). Answers above 4 MiB are refused. The gateway's own
// refusals are told by LaReponseEstOK as a code and a text.
//
// Threads: one client on one thread at a time; it lives for one operation.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

class TDocumentXml;

struct TypeEnteteSMS {
  QString NoClient;
  QString NoEtablissement;
  QString Produit;
  uint32_t Version = 0;
  uint32_t SousVersion = 0;
  uint32_t Release = 0;
  uint32_t SousRelease = 0;
  uint32_t IdentUtilConnecte = 0;
  QString NomUtilConnecte;
  QString NomCategorieSMSType;
  QString LibelleSMSType;
  QString IpLocale;
};

struct TypeInfosSMS {
  QString ID;
  QString Telephone;
  QString MessageSMS;
  int32_t GenreRessourceInt = 0;
  QString GenreRessourceStr;
  QString NomRessource;
  QString ClasseCible;
  QString NomCible;
  int32_t CodeStatut = 0;
  QString Erreur;
  double Cout = 0;
  QString NomCategorieSMSType;
  QString LibelleSMSType;
};
using TArrayInfosSMS = std::vector<TypeInfosSMS>;

enum CodeRetourServeurSMS : uint8_t { CRSS_OK = 0, CRSS_Erreur = 5 };

// The status of an SMS put in a request, and of one left out.
inline constexpr int32_t cStatutSMSEnvoye = -2;
inline constexpr int32_t cStatutSMSInvalide = -4;
// The largest answer read.
inline constexpr qint64 cTailleMaxReponseSMS = qint64(4) << 20;

// The seven colours of a caller's colour set, for the status page.
using TCouleursEtatsSMS = std::array<uint32_t, 7>;

class TGestionnaireSMS : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireSMS, TObject)
 public:
  ~TGestionnaireSMS() override;

  // The client of SMS.VersionGestionnaireSMS, in test mode when AModeTest
  // (without it, SMS.ModeTest). Exception "Version %d du serveur de SMS
  // inexistante" for a version other than 0, 30 and 40.
  static std::unique_ptr<TGestionnaireSMS> Creer();
  static std::unique_ptr<TGestionnaireSMS> Creer(bool AModeTest);

  const QString& VersionRARA() const { return FVersionRARA; }
  const QString& RequeteEnvoiSMS() const { return FRequeteEnvoiSMS; }
  const QString& RequeteMajSMS() const { return FRequeteMajSMS; }
  const QString& RequeteMajGlobaleSMS() const { return FRequeteMajGlobaleSMS; }
  bool ModeTest() const { return FModeTest; }
  // The gateway's host and port (the test one in test mode).
  QString NomServeur() const;
  uint16_t PortServeur() const;
  // The folder of the trace files (default: "Debug/SMS" under the
  // application's data folder; none without one).
  void DefinirDossierTraces(const QString& ADossier) { FDossierTraces = ADossier; }
  QString DossierTraces() const;

  // The document: the request being built, then the answer; null when no
  // answer could be read.
  TDocumentXml* Document() const { return FXMLDoc.get(); }

  // A new request whose root carries AEnteteSMS.
  virtual void ConstruireEntete(const TypeEnteteSMS& AEnteteSMS);
  // Adds to the root the valid SMS of ATabSMS[APremier, APremier + ANombre)
  // (marked cStatutSMSEnvoye) and marks the others cStatutSMSInvalide with
  // their reason; true when one was added.
  virtual bool ConstruireListeSMS(const TypeEnteteSMS& AEnteteSMS, size_t APremier, TArrayInfosSMS& ATabSMS,
                                  size_t ANombre);
  // "MAJ" with the SMS of the range that have an identifier.
  virtual void ConstruireMajSMS(size_t APremier, size_t ANombre, const TArrayInfosSMS& ATabSMS);
  // "MAJ_GLOBALE" with the two dates in the short date form.
  virtual void ConstruireMajGlobale(TDateTime ADateDebut, TDateTime ADateFin);
  // Appends one SMS per "SMS" child of the answer's root.
  virtual void LireReponse(TArrayInfosSMS& ATabSMS) const;
  // Whether the answer says the request was done; otherwise the code and the
  // text of the failure.
  virtual bool LaReponseEstOK(CodeRetourServeurSMS& ACodeErreur, QString& ATexteErreur) const;

  // Traces, sends and reads back the document (see the options).
  void Echanger(const QString& ARequete, const QString& AFichierRequete, const QString& AFichierReponse);

  // The client programs' operations. Each answers CRSS_OK, or the failure
  // and its text; the SMS get the gateway's statuses. Requests hold at most
  // SMS.NbSMSEnvoyesParPaquet SMS / SMS.NbSMSIDEnvoyesParPaquet identifiers.
  CodeRetourServeurSMS EnvoyerTableauSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                         QString& ATexteErreur);
  CodeRetourServeurSMS RecupererListeDeSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                           QString& ATexteErreur);
  CodeRetourServeurSMS RecupererTousLesSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                           TDateTime ADateDebutImport, TDateTime ADateFinImport,
                                           QString& ATexteErreur);
  // The gateway's invoice page for the institution ARNE; the status page of
  // a period; empty when the page is not configured.
  QString URLPourFacture(const QString& ARNE) const;
  QString URLPourEtats(const QString& AProduit, const QString& ANoRef, TDateTime ADateDebut, TDateTime ADateFin,
                       int32_t AGenre, int32_t AHauteur, const TCouleursEtatsSMS& ACouleurs) const;

 protected:
  explicit TGestionnaireSMS(bool AModeTest);
  virtual void Initialiser() = 0;

  void EnvoyerRequete(const QString& ARequete);
  QString UrlPage(const QString& APage) const;

  bool FModeTest;
  std::unique_ptr<TDocumentXml> FXMLDoc;
  QString FVersionRARA;
  QString FRequeteEnvoiSMS;
  QString FRequeteMajSMS;
  QString FRequeteMajGlobaleSMS;
  QString FRequeteEtatsSMS;
  QString FDossierTraces;
};

class TGestionnaireSMSV30 final : public TGestionnaireSMS {
  KS_CLASSE_DECLAREE(TGestionnaireSMSV30, TGestionnaireSMS)
 public:
  explicit TGestionnaireSMSV30(bool AModeTest);

 protected:
  void Initialiser() override;
};

class TGestionnaireSMSV40 final : public TGestionnaireSMS {
  KS_CLASSE_DECLAREE(TGestionnaireSMSV40, TGestionnaireSMS)
 public:
  explicit TGestionnaireSMSV40(bool AModeTest);
  bool LaReponseEstOK(CodeRetourServeurSMS& ACodeErreur, QString& ATexteErreur) const override;

 protected:
  void Initialiser() override;
};

// The SMS test of the internet settings: one header-only request ("12345",
// "1234567A", "ZOL") to the configured gateway. True with the success text;
// false with "L'envoi de SMS est impossible" and the reason (the exception's
// message, or the gateway's refusal).
bool TesterEnvoiSMS(QString& ATexte);

}  // namespace ks
