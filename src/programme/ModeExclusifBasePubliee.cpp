/*
 * Keeps a base file's command recording, and the copies of the users base, in step with the
 * server-wide exclusive mode. Creer builds the object; Attacher gives it to the planning base,
 * then subscribes it to the mode's changes and to the base file's own events. A mode change goes
 * through SurChangementModeExclusif, which switches the recording and then calls the virtual hook.
 * FNetBase is what the two handlers share: once OublierNetBase has cleared it, later mode changes
 * are ignored.
 */
#include "programme/ModeExclusifBasePubliee.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/stockage/ServicesStockage.h"
#include "network/clientserveur/ModeExclusif.h"

namespace ks {

TGestionChangementsModeExclusifSurBasePubliee::TGestionChangementsModeExclusifSurBasePubliee(
    TBaseXi* ABaseXi, TNetBase* ANetBase, TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
    : FBaseXi(ABaseXi), FNetBase(ANetBase), FGestionnaireEvenements(AGestionnaireEvenements) {}

TGestionChangementsModeExclusifSurBasePubliee::~TGestionChangementsModeExclusifSurBasePubliee() {
  // FAbonne is set only after Attacher has subscribed, so an object destroyed before that asks for
  // no removal from the mode's event.
  if (FAbonne && FGestionnaireEvenements)
    FGestionnaireEvenements->GetInvocateurMultiple<TEvenementInfosChangementModeExclusif>().Enlever(
        Methode<&TGestionChangementsModeExclusifSurBasePubliee::SurChangementModeExclusif>(this));
  OublierNetBase();
}

void TGestionChangementsModeExclusifSurBasePubliee::Attacher(
    std::unique_ptr<TGestionChangementsModeExclusifSurBasePubliee> AObjet) {
  TGestionChangementsModeExclusifSurBasePubliee& objet = *AObjet;
  // The base frees its companion with itself (the handlers go then).
  objet.FBaseXi->AjouterCompagnon(objet.ClassType(), &objet, true);
  // Released only once the base has taken the object: if AjouterCompagnon throws, the unique_ptr
  // still frees it. The reference objet stays valid and serves the subscriptions below.
  AObjet.release();
  if (objet.FGestionnaireEvenements) {
    objet.FGestionnaireEvenements->GetInvocateurMultiple<TEvenementInfosChangementModeExclusif>().Ajouter(
        Methode<&TGestionChangementsModeExclusifSurBasePubliee::SurChangementModeExclusif>(&objet));
    objet.FAbonne = true;
  }
  if (objet.FNetBase)
    InvocateurEvenementNetBase(objet.FNetBase->Gestionnaire())
        .Ajouter(Methode<&TGestionChangementsModeExclusifSurBasePubliee::SurEvenementNetBase>(&objet));
}

// Reached from the destructor and from the base file's destruction event; the null test makes the
// second call do nothing. The handler is removed before the pointer is cleared, because the events
// manager is reached through that pointer.
void TGestionChangementsModeExclusifSurBasePubliee::OublierNetBase() {
  if (!FNetBase) return;
  InvocateurEvenementNetBase(FNetBase->Gestionnaire())
      .Enlever(Methode<&TGestionChangementsModeExclusifSurBasePubliee::SurEvenementNetBase>(this));
  FNetBase = nullptr;
}

void TGestionChangementsModeExclusifSurBasePubliee::SurChangementModeExclusif(
    const TypeInfosChangementModeExclusif& AInfos) {
  if (AInfos.GenreProcess != TypeGenreProcess::GP_Serveur || !FNetBase) return;
  static_cast<IControleBase*>(FNetBase)->SetEnregistrementCommandes(!AInfos.ModeExclusif);
  ApresChangementModeExclusif(AInfos.ModeExclusif, AInfos.ModificationsValidees);
}

void TGestionChangementsModeExclusifSurBasePubliee::SurEvenementNetBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) OublierNetBase();
}

TGestionChangementsModeExclusifSurBasePublieeKS* TGestionChangementsModeExclusifSurBasePublieeKS::Creer(
    TBaseXi* ABaseXi, TNetBase* ANetBase, TGestionnaireInvocateursMultiples* AGestionnaireEvenements) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<TGestionChangementsModeExclusifSurBasePublieeKS> objet(
      new TGestionChangementsModeExclusifSurBasePublieeKS(ABaseXi, ANetBase, AGestionnaireEvenements));
  // Taken before the move, which leaves objet empty.
  TGestionChangementsModeExclusifSurBasePublieeKS* brut = objet.get();
  Attacher(std::move(objet));
  return brut;
}

// Goes on only for (false, false): the start of the mode, or its end with validated changes,
// returns at once.
void TGestionChangementsModeExclusifSurBasePublieeKS::ApresChangementModeExclusif(bool AModeExclusif,
                                                                                   bool AModificationsValidees) {
  // Abandoned changes: the copies of the users base may hold what the holder undid.
  if (AModeExclusif || AModificationsValidees) return;
  Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(FBaseXi);
  if (!service) return;
  TypeVersion version;
  Ptr<IInformationApplication> information;
  // Without a registered application description, version keeps its default value and the
  // synchronisation is still asked for.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) version = information->Version();
  try {
    service->SynchroniserGeneral(version);
  } catch (const Exception&) {  // the mode has ended all the same; the next users-base change synchronises again
  }
}

KS_CLASSE_DEFINIE(TGestionChangementsModeExclusifSurBasePubliee)
KS_CLASSE_DEFINIE(TGestionChangementsModeExclusifSurBasePublieeKS)

}  // namespace ks
