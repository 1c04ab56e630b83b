/*
 * Runs a program from start to end and holds its single application object. The constructor
 * publishes the information and context objects in the extension dictionary; Execute then goes
 * through Initialize, Run and Finalize, handing an Exception from each step to its own handler.
 * The looped variant adds an idle handler and runs the main loop between LancerApplication and
 * TerminerApplication. The holder at the end owns the instance until its finalisation destroys it.
 */
#include "core/application/Application.h"

#include <QFileInfo>
#include <memory>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ServicesApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"

namespace ks {

KS_CHAINE_RESSOURCE(Application, ApplicationNonInitialisee, "Quarn Solvane : Application non initialisée")

using TDictionnaire = TSingletonDictionnaireExtensions;

// Without an information object nothing is published, and a context passed along with it is
// ignored.
TApplicationQuarn::TApplicationQuarn(IInformationApplication* AInformationApplication,
                                     IContexteExecution* AContexteExecution) {
  FNom = QFileInfo(CheminExecutable()).completeBaseName();
  if (!AInformationApplication) return;
  TDictionnaire::AjouterExtension(IInformationApplication::IID, AInformationApplication);
  if (AContexteExecution) TDictionnaire::AjouterExtension(IContexteExecution::IID, AContexteExecution);
  Ptr<IDossierSpecial> dossier = Nouveau<TDossierSpecial>(AInformationApplication, AContexteExecution);
  TDictionnaire::AjouterExtension(IDossierSpecial::IID, dossier.get());
}

TApplicationQuarn::~TApplicationQuarn() = default;

// Finalize runs even when Initialize or Run threw an Exception, so an override must cope with a
// start that stopped halfway. Run is skipped after a failed Initialize.
void TApplicationQuarn::Execute() {
  bool initialise = true;
  try {
    Initialize();
  } catch (Exception& E) {
    initialise = false;
    SurExceptionInitialize(E.ClassType(), E.Message());
  }
  if (initialise) {
    try {
      Run();
    } catch (Exception& E) {
      SurExceptionRun(E.ClassType(), E.Message());
    }
  }
  try {
    Finalize();
  } catch (Exception& E) {
    SurExceptionFinalize(E.ClassType(), E.Message());
  }
}

void TApplicationQuarn::AfficherAide(const QString&) {}

QString TApplicationQuarn::TitreAide(const QString&) { return {}; }

void TApplicationQuarn::Initialize() {
  ++FCompteurInitialisations;
  Ptr<IListePersistanceParametresApplicatif> liste = Nouveau<TListePersistanceParametresApplicatif>();
  TDictionnaire::AjouterExtension(IListePersistanceParametresApplicatif::IID, liste.get());
}

void TApplicationQuarn::Finalize() {
  TDictionnaire::SupprimerExtension(IListePersistanceParametresApplicatif::IID);
  TDictionnaire::SupprimerExtension(IDossierSpecial::IID);
  TDictionnaire::SupprimerExtension(IContexteExecution::IID);
  TDictionnaire::SupprimerExtension(IInformationApplication::IID);
  // The postfix decrement compares the old count: after two Initialize calls, the first Finalize
  // sees 2 and stays quiet, the second sees 1 and notifies. Subscribers are called after the
  // removals above.
  if (FCompteurInitialisations-- == 1) NotifFermetureApplication().Invoquer();
}

TInvocateurMethodes<TNotifFermetureApplication>& TApplicationQuarn::NotifFermetureApplication() {
  return FMulticastEventsManager.GetInvocateurMultiple<TNotifFermetureApplication>();
}

// Builds the path, creates the folder and answers an empty string when that fails. With TMPDIR
// unset, a program named KsServeur and no information object registered, the path is
// /tmp/QuarnSolvane/KsServeur-0- followed by the class name and a slash.
QString TApplicationQuarn::RepertoireUserTemp() const {
  QString temporaire = qEnvironmentVariable("TMPDIR");
  if (temporaire.isEmpty()) temporaire = QStringLiteral("/tmp");
  if (!temporaire.endsWith(u'/')) temporaire += u'/';
  Ptr<IInformationApplication> information;
  const int majeure = TDictionnaire::TryGetParTypeInfo(information) ? information->Version().VersionMajeure() : 0;
  const QString dossier = temporaire + QStringLiteral("QuarnSolvane/%1-%2-%3/")
                                           .arg(FNom)
                                           .arg(majeure)
                                           .arg(ClassName());
  return CreerDossierProtege(dossier) ? dossier : QString();
}

// ---------------------------------------------------------------------------

TApplicationQuarnVcl::TApplicationQuarnVcl(IInformationApplication* AInformationApplication,
                                           IContexteExecution* AContexteExecution)
    : TApplicationQuarn(AInformationApplication, AContexteExecution) {}

void TApplicationQuarnVcl::Initialize() {
  TApplicationQuarn::Initialize();
  // Only the first Initialize installs the handler: a nested one would get this same handler back
  // as the previous one, and SurIdle would then call itself without end.
  if (CompteurInitialisations() == 1)
    FAncienOnIdleProc = TBouclePrincipale::DefinirGestionnaireIdle([this](bool& ATermine) { SurIdle(ATermine); });
}

// A failed launch is settled here: EAbort silently, another Exception with its message if it has
// one, and both return normally so that Execute shows nothing more. An error from the loop is
// rethrown after TerminerApplication, and an Exception then reaches SurExceptionRun.
void TApplicationQuarnVcl::Run() {
  try {
    LancerApplication();
  } catch (EAbort&) {
    TBouclePrincipale::Terminer();
    TerminerApplication();
    return;
  } catch (Exception& E) {
    if (!E.Message().isEmpty()) AfficherErreurSansTitre(E.Message());
    TBouclePrincipale::Terminer();
    TerminerApplication();
    return;
  } catch (...) {
    TerminerApplication();
    throw;
  }
  FEnExecution = true;
  try {
    TBouclePrincipale::Executer();
    AvantTerminerApplication();
    // One more round after the loop has ended, so that work left by AvantTerminerApplication can
    // be handled before TerminerApplication stops the services.
    TBouclePrincipale::InvoquerServicesBoucle();
  } catch (...) {
    FEnExecution = false;
    TerminerApplication();
    throw;
  }
  FEnExecution = false;
  TerminerApplication();
}

void TApplicationQuarnVcl::Finalize() {
  // Tested before the base call, which lowers the count from 1 to 0.
  if (CompteurInitialisations() == 1) TBouclePrincipale::DefinirGestionnaireIdle({});
  TApplicationQuarn::Finalize();
}

void TApplicationQuarnVcl::AfficherMessage(const QString&, const QString& AMessage) {
  AfficherInformation(AMessage, QString());
}

void TApplicationQuarnVcl::LancerApplication() {}

void TApplicationQuarnVcl::TerminerApplication() { TServicesApplication::Arreter(); }

void TApplicationQuarnVcl::AvantTerminerApplication() {}

namespace {
// What the handlers of Initialize and Run show: the message, when there is one.
void AfficherSiMessage(const QString& AMessage) {
  if (!AMessage.isEmpty()) AfficherInformation(AMessage, QString());
}
}  // namespace

void TApplicationQuarnVcl::SurExceptionInitialize(const TClass&, const QString& AMessage) {
  AfficherSiMessage(AMessage);
}

void TApplicationQuarnVcl::SurExceptionRun(const TClass&, const QString& AMessage) { AfficherSiMessage(AMessage); }

void TApplicationQuarnVcl::SurExceptionFinalize(const TClass&, const QString&) {}

// With FOnIdleActif off, neither the earlier handler nor the idle services run. Otherwise the
// earlier handler goes first, and the services receive ATermine as it left it.
void TApplicationQuarnVcl::SurIdle(bool& ATermine) {
  if (!FOnIdleActif) return;
  if (FAncienOnIdleProc) FAncienOnIdleProc(ATermine);
  TBouclePrincipale::InvoquerServicesIdle(ATermine);
}

// ---------------------------------------------------------------------------

namespace {
std::unique_ptr<TApplicationQuarn>& Instance() {
  static std::unique_ptr<TApplicationQuarn> instance;
  return instance;
}
}  // namespace

// Takes ownership only when it answers true; after false, for a null pointer or an instance
// already set, the caller still owns AApplication.
bool TInstanceApplicationQuarn::SetApplicationQuarn(TApplicationQuarn* AApplication) {
  if (!AApplication || Instance()) return false;
  Instance().reset(AApplication);
  EnregistrerFinalisation(Class());
  return true;
}

TApplicationQuarn* TInstanceApplicationQuarn::GetApplicationQuarn() {
  if (!Instance()) throw Exception(Application_RS_ApplicationNonInitialisee());
  return Instance().get();
}

TApplicationQuarnVcl* TInstanceApplicationQuarn::GetApplicationQuarnVcl() {
  auto* application = dynamic_cast<TApplicationQuarnVcl*>(GetApplicationQuarn());
  if (!application) throw EInvalidCast();
  return application;
}

void TInstanceApplicationQuarn::Finaliser() { Instance().reset(); }

KS_CLASSE_DEFINIE(TApplicationQuarn)
KS_CLASSE_DEFINIE(TApplicationQuarnVcl)
KS_CLASSE_DEFINIE(TInstanceApplicationQuarn)

}  // namespace ks
