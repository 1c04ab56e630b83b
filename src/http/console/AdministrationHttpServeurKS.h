// The data server's web console: the console base with the page
// "index.html" (titled "Console d'Administration du serveur KS"), the upload
// "uploadfichier" and the fourteen SOAP administration ports
// (ServicesAdminServeur.h). A stop is shown as a message that closes by
// itself after 10000 ms (IGestionMessageSimple, when registered) and handed
// to the owner's journal.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "http/console/AdministrationADistanceHttp.h"
#include "http/console/ServicesAdminServeur.h"
#include "http/webfiles/DeclarationFichiersHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(AdministrationHttpServeurKS, TitreConsole)

// The console's declared files: a missing or altered file does not stop
// their loading (Start reports it and does not listen).
class TDeclarationFichiersConsole : public TDeclarationFichiersHttp {
  KS_CLASSE(TDeclarationFichiersConsole, TDeclarationFichiersHttp)
 public:
  using TDeclarationFichiersHttp::TDeclarationFichiersHttp;

 protected:
  void VerifierFichiers() override {}
};

class TAdministrationHttpServeurKS : public TAdministrationADistanceHttp {
  KS_CLASSE_DECLAREE(TAdministrationHttpServeurKS, TAdministrationADistanceHttp)
 public:
  using TJournalArret = std::function<void(const QString& ATitre, const QString& AMessage)>;
  static constexpr uint32_t cDelaiMessageArretMs = 10000;

  using TAdministrationADistanceHttp::TAdministrationADistanceHttp;

  // The journal of a stop (none by default).
  void SetJournalArret(TJournalArret AJournal) { FJournalArret = std::move(AJournal); }
  // The factories of the ports' implementing objects (none by default: each
  // port answers its fault); before Start.
  void SetFabriquesServices(TFabriquesServicesAdminServeur AFabriques) { FFabriques = std::move(AFabriques); }

 protected:
  void CreerTraitements() override;
  std::unique_ptr<TRegistreSoap> EnregistrerServices(bool ALitteral) override;
  void SignalerErreur(const QString& ATitre, const QString& AMessage) override;

 private:
  TJournalArret FJournalArret;
  TFabriquesServicesAdminServeur FFabriques;
};

}  // namespace ks
