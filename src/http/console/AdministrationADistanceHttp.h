// Pieces of a server's web administration console: its single HTML page
// (TTraitementRequeteAdministrationADistance: the document type, the head
// with the scripts and style sheets of the console's space and its
// translations script, the body whose onload starts the console's script
// with the page's start parameters) and the stack of undoable actions the
// base-file operations keep (TPileActions).
//
// The upload of a base file (TTraitementRequeteUploadBase, POST
// "uploadfichier"): the file is handed to the data server's base-file
// delegate under a bare name with a base extension, whatever name the
// request gave.
//
// The page's start parameters: "modeOptimise" (true) with the library option
// debug, which also adds the parameters' comment block; "profilConnexion",
// the request's "profil" HTML-encoded, then escaped for the script string it
// becomes (TypeParametresStartHtml), so that it can leave neither the string
// nor the onload attribute.
//
// TAdministrationADistanceHttp, the base of a server's web console: its
// router, journal and compressor managers, its three journals (inactive,
// switched from the journal page), the logins, and the handlers of the WSDL,
// of "log.html", of the translations scripts and of the declared web files;
// Start listens when the settings say so, Stop ends it. A descendant makes
// the registry of its SOAP services and reports a stop.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/GestionFichierBase.h"
#include "http/server/AiguilleurHttp.h"

namespace ks {

class TDeclarationFichiersHttp;
class TGestionnaireCompresseursHttp;
class TGestionnaireJournauxHttp;
class TGestionnaireTraductionHttp;
class THTTPSoapPascalInvoker;
class TJournalHttpEvenementsStats;
class TListeJournauxHttp;
class TRegistreSoap;
class TServeurConnexionHttp;
class TSessionsConsoleHttp;
class TStream;
class TTraceHttpCommun;
class TTraceHttpICS;
class TTraitementRequeteSoap;
struct IVerificationLoginConsole;

KS_CHAINE_RESSOURCE_EXTERNE(AdministrationADistanceHttp, NomBaseRefuse)
KS_CHAINE_RESSOURCE_EXTERNE(AdministrationADistanceHttp, ConsoleArretee)

// The web console's settings (the node "PARAMETRESSERVICEWEBADMIN" of the
// application's settings): whether it listens, on which port (empty: the
// command line's, else the default), and how long a console session may stay
// idle. Registered by the program.
struct IGestionParametresServiceWebAdmin : virtual IInterface {
  KS_INTERFACE(IGestionParametresServiceWebAdmin, "{5C2B9E17-3A4D-4F08-8E61-B7D2C9A0F435}")
  virtual QString GetPortTcp() = 0;
  // Saves at once.
  virtual void SetPortTcp(const QString& AValeur) = 0;
  virtual bool GetAdministrable() = 0;
  // Saves at once.
  virtual void SetAdministrable(bool AValeur) = 0;
  // A console session's idle time before it lapses, in ms.
  virtual uint32_t GetDelaiInactiviteMs() = 0;

 protected:
  ~IGestionParametresServiceWebAdmin() = default;
};

// The console's page for any client address.
class TTraitementRequeteAdministrationADistance : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteAdministrationADistance, TTraitementRequeteHttp)
 public:
  // ADeclarationFichiers, AGestionnaireTraductions: not owned.
  TTraitementRequeteAdministrationADistance(const QString& ATitre, uint8_t AGenreEspace,
                                            TDeclarationFichiersHttp* ADeclarationFichiers,
                                            TGestionnaireTraductionHttp* AGestionnaireTraductions);

  // The page for the request's "profil", as the response text (no content
  // type: the page declares it).
  void ComposerReponse(IConnexionHttp* aConnexion) override;
  QString ComposerPage(uint8_t AGenreEspace, const QString& AProfil);

 private:
  QString FTitre;
  uint8_t FGenreEspace;
  TDeclarationFichiersHttp* FDeclarationFichiers;
  TGestionnaireTraductionHttp* FGestionnaireTraductions;
};

// POST "uploadfichier": the multipart part "fichier" under the name
// "NomFichier" (else the part's file name without folder). Answers "1|" and
// the delegate's text, or "0|" and the message of the refusal or of the
// delegate's exception (no delegate registered included), with status 200.
// A body announced above 52428800 bytes is refused unread; body and response
// are never traced.
class TTraitementRequeteUploadBase : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteUploadBase, TTraitementRequeteHttp)
 public:
  static constexpr int64_t cTailleMaxUpload = 52428800;

  // ASessions (not owned; nil: no login asked): without an open session the
  // request gets 401 before its body is read.
  explicit TTraitementRequeteUploadBase(TSessionsConsoleHttp* ASessions = nullptr);

  bool VerifierPost(IConnexionHttp* aConnexion) override;
  bool Verifier(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

  // ANom without its folders when that is a file name ending in ".kal",
  // ".sauv" or ".zip" (any case); empty otherwise.
  static QString NomBaseTelechargee(const QString& ANom);

 private:
  TSessionsConsoleHttp* FSessions;
};

// The console base. Made by Creer<T> (the handlers are the descendant's
// too); Start once; Stop at any time (the destructor stops).
//
// Start (ALitteral: document/literal asked of the services; ADefaut: the
// port without settings):
//   - without a registered IGestionParametresServiceWebAdmin, or when its
//     ADMINISTRABLE is off: nothing (no server, no registration, no report);
//   - the port: PORTTCP when set, else the command line's "-Port", else
//     APortDefaut; the sessions' idle time, the settings';
//   - a declared file missing or altered: SignalerErreur(ConsoleArretee, the
//     files), no listening;
//   - else the services registered (EnregistrerServices), then the server
//     listening on http://<address>:<port><base path>/ (the address:
//     AdresseEcoute, 127.0.0.1 by default), POSTs going to the SOAP handler;
//     a listener's failure, then or later, goes to SignalerErreur.
// The SOAP posts, the upload and "log.html" ask for a login session (POST
// "connexion" checked by the IVerificationLoginConsole given); the page, the
// web files, the translations and the WSDL do not.
class TAdministrationADistanceHttp : public TObject {
  KS_CLASSE_DECLAREE(TAdministrationADistanceHttp, TObject)
 public:
  // ADeclarationFichiers, AGestionnaireTraductions: owned; AVerification:
  // not owned (nil: every login refused). The journals' file templates
  // (folder and extension: "<data>/Journaux/Console/Evenements/.log").
  TAdministrationADistanceHttp(const QString& ARacineServeur, std::unique_ptr<TDeclarationFichiersHttp> ADeclarationFichiers,
                               std::unique_ptr<TGestionnaireTraductionHttp> AGestionnaireTraductions,
                               const QString& ANomRessourceWsdl, const QString& ANomWsdl,
                               const QString& ACheminLogConsoleEvenements, const QString& ACheminLogConsoleTraces,
                               const QString& ACheminLogConsoleTracesICS, IVerificationLoginConsole* AVerification);
  ~TAdministrationADistanceHttp() override;
  TAdministrationADistanceHttp(const TAdministrationADistanceHttp&) = delete;
  TAdministrationADistanceHttp& operator=(const TAdministrationADistanceHttp&) = delete;

  // Makes T and builds its journals, handlers and compressors.
  template <class T, class... A>
  static std::unique_ptr<T> Creer(A&&... AArguments) {
    auto console = std::make_unique<T>(std::forward<A>(AArguments)...);
    console->Construire();
    return console;
  }

  virtual void Start(bool ALitteral, const QString& APortDefaut);
  virtual void Stop();

  // Listening (the port is 0 otherwise).
  bool EnEcoute() const { return FServeur != nullptr; }
  uint16_t PortEcoute() const;
  const QString& RacineServeur() const { return FRacineServeur; }
  // The address of the next Start (127.0.0.1 at creation).
  const QString& AdresseEcoute() const { return FAdresseEcoute; }
  void SetAdresseEcoute(const QString& AAdresse) { FAdresseEcoute = AAdresse; }
  TAiguilleurHttp* Aiguilleur() const { return FAiguilleur.get(); }
  TSessionsConsoleHttp* Sessions() const { return FSessions.get(); }
  TDeclarationFichiersHttp* DeclarationFichiers() const { return FDeclarationFichiers.get(); }
  TGestionnaireTraductionHttp* GestionnaireTraductions() const { return FGestionnaireTraductions.get(); }
  TListeJournauxHttp* ListeJournaux() const { return FListeJournaux.get(); }

 protected:
  virtual void CreerJournaux();
  virtual void CreerTraitements();
  virtual void CreerCompresseurs();
  // The registry of the descendant's services (ALitteral as given to Start).
  virtual std::unique_ptr<TRegistreSoap> EnregistrerServices(bool ALitteral) = 0;
  // The console stopped or did not start.
  virtual void SignalerErreur(const QString& ATitre, const QString& AMessage) = 0;

 private:
  void Construire();
  void SurExceptionServeur(const QString& AMessageException);

  QString FRacineServeur;
  QString FAdresseEcoute;
  QString FNomRessourceWsdl;
  QString FNomWsdl;
  QString FCheminLogConsoleEvenements;
  QString FCheminLogConsoleTraces;
  QString FCheminLogConsoleTracesICS;
  IVerificationLoginConsole* FVerification;
  bool FDemarrer = false;
  std::unique_ptr<TDeclarationFichiersHttp> FDeclarationFichiers;
  std::unique_ptr<TGestionnaireTraductionHttp> FGestionnaireTraductions;
  Detenu<TAiguilleurHttp> FAiguilleur;
  std::unique_ptr<TGestionnaireJournauxHttp> FGestionnaireJournaux;
  std::unique_ptr<TGestionnaireCompresseursHttp> FGestionnaireCompresseurs;
  std::unique_ptr<TListeJournauxHttp> FListeJournaux;
  // Its journals, freed with it (they leave the table of journals then, so
  // that the next console of the process takes their names without leaking).
  Detenu<TJournalHttpEvenementsStats> FJournalHttpEvenements;
  Detenu<TTraceHttpCommun> FTracer;
  Detenu<TTraceHttpICS> FTracerLogICS;
  std::unique_ptr<TSessionsConsoleHttp> FSessions;
  std::unique_ptr<TRegistreSoap> FRegistre;
  std::unique_ptr<THTTPSoapPascalInvoker> FInvocateurSoap;
  std::unique_ptr<TTraitementRequeteSoap> FTraitementRequeteSoap;
  Detenu<TServeurConnexionHttp> FServeur;
};

}  // namespace ks
