#include "programme/Programme.h"

#include <QGuiApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/SignauxArret.h"
#include "core/objects/Exception.h"

#include "core/translation/ChangementDeLangue.h"
#include "core/translation/Traduction.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/AnalyseAntiVirusSse.h"
#include "programme/ServicesGestionFichierBase.h"
#include "programme/ListeSauvegardesArchives.h"
#include "importexport/Importexport.h"
#include "impression/Impression.h"
#include "messaging/Messaging.h"

namespace ks {

void InitialiserProgramme() {
  // The libraries whose runs the base's scheduled tasks call (the automatic
  // exports and imports, the iCalendar export) fill their entries here.
  InitialiserMessaging();
  InitialiserImportExport();
  InitialiserImpression();
  // A failed start leaves the libraries' counters as they were.
  struct TAnnulerInitialisationProgramme {
    bool Reussi = false;
    ~TAnnulerInitialisationProgramme() {
      if (Reussi) return;
      FinaliserImpression();
      FinaliserImportExport();
      FinaliserMessaging();
    }
  } annuler;
  // The refusals of putting the base into service cross connections by class name.
  DeclarerErreursMiseEnService();
  // An existing file's date crosses them too.
  DeclarerMetaInfoServicesGestionFichierBase();
  DeclarerMetaInfoAnalyseAntiVirusSse();
  // The order that lists the backups and archives, by its class name too.
  DeclarerMetaInfoListeSauvegardesArchives();
  // Without a language configuration the program speaks its built-in French
  // texts, which are always there. A configuration names the module the
  // installation provides: it must load, or the program stops.
  const QString module = TChangementDeLangue::NomModulePourLaLocale(QString(), true);
  if (!module.isEmpty()) {
    TChangementDeLangue::ChargerModuleDeRessources(module);
    VerifierModuleDeRessources();
  }
  annuler.Reussi = true;
}

void FinaliserProgramme() {
  FinaliserImpression();
  FinaliserImportExport();
  FinaliserMessaging();
}

int ExecuterProgramme(int argc, char** argv, const char* ANom, const std::function<int()>& ACorps) {
  // The main loop waits in one epoll set, the sockets' watches
  // (network/plateforme/ReacteurEpoll.h) entries of it beside Qt's notifiers
  // and timers: one system call a wake. Qt's own dispatcher polled its
  // notifiers, then asked the sockets' set what was ready (two), and GLib's
  // context (its sources prepared and checked under a lock at each round, two
  // rounds a wake) cost as much as the round trip's own work.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  TDispatcheurEpoll::InstallerPrincipal();
  // A QGuiApplication: prints and pictures draw their texts, which needs a
  // platform; a server has no display of its own, so the offscreen one
  // unless QT_QPA_PLATFORM names another.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qtApplication(argc, argv);
  TSignauxArret signaux([] { TBouclePrincipale::Terminer(); });
  if (!signaux.Installe()) {
    std::fprintf(stderr, "%s: stop signals: %s\n", ANom, std::strerror(errno));
    return 1;
  }
  // The libraries, then the texts of the language configured beside the
  // program; without a valid language module the program does not start.
  try {
    InitialiserProgramme();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", ANom, e.what());
    return 1;
  }
  const int statut = ACorps();
  TBouclePrincipale::Finaliser();
  FinaliserProgramme();
  return statut;
}

}  // namespace ks
