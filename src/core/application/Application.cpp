#include "core/application/Application.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/Exception.h"

namespace ks {

using TDictionnaire = TSingletonDictionnaireExtensions;

TApplicationQuarn::TApplicationQuarn(IInformationApplication* AInformationApplication,
                                     IContexteExecution* AContexteExecution) {
  if (QCoreApplication::instance())
    FNom = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  if (!AInformationApplication) return;
  TDictionnaire::AjouterExtension(IInformationApplication::IID, AInformationApplication);
  if (AContexteExecution) TDictionnaire::AjouterExtension(IContexteExecution::IID, AContexteExecution);
  IDossierSpecial* dossier = Creer<TDossierSpecial>(AInformationApplication, AContexteExecution);
  TDictionnaire::AjouterExtension(IDossierSpecial::IID, dossier);
}

TApplicationQuarn::~TApplicationQuarn() = default;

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
  IListePersistanceParametresApplicatif* liste = Creer<TListePersistanceParametresApplicatif>();
  TDictionnaire::AjouterExtension(IListePersistanceParametresApplicatif::IID, liste);
}

void TApplicationQuarn::Run() { TBouclePrincipale::Executer(); }

void TApplicationQuarn::Finalize() {
  TDictionnaire::SupprimerExtension(IListePersistanceParametresApplicatif::IID);
  TDictionnaire::SupprimerExtension(IDossierSpecial::IID);
  TDictionnaire::SupprimerExtension(IContexteExecution::IID);
  TDictionnaire::SupprimerExtension(IInformationApplication::IID);
  if (FCompteurInitialisations-- == 1) NotifFermetureApplication().Invoquer();
}

TInvocateurMethodes<TNotifFermetureApplication>& TApplicationQuarn::NotifFermetureApplication() {
  return FMulticastEventsManager.GetInvocateurMultiple<TNotifFermetureApplication>();
}

void TApplicationQuarn::SurExceptionInitialize(const TClass&, const QString& AMessage) {
  if (!AMessage.isEmpty()) AfficherErreurSansTitre(AMessage);
}

void TApplicationQuarn::SurExceptionRun(const TClass&, const QString& AMessage) {
  if (!AMessage.isEmpty()) AfficherErreurSansTitre(AMessage);
}

void TApplicationQuarn::SurExceptionFinalize(const TClass&, const QString&) {}

}  // namespace ks
