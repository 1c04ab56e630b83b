/*
 * Carries a notification as a serialised command and, on the receiving side, turns it back into a
 * method call. The command holds an interface, a method number and the raw parameters. The
 * notification data item takes the command and has it invoked through the proxies of the base's
 * invoker manager. Fields are written and read in one fixed order, so both methods must change
 * together.
 */
#include "database/netbase/CommandesNotification.h"

#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/CustomFormateur.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"

namespace ks {

// The %s takes the class name of the refused command, or nil when there was none.
KS_CHAINE_RESSOURCE(CommandesNotification, CommandeNonNotification, "La commande %s n'est pas une notification")

namespace commandes_notification {
constexpr TGUID GuidAliasNO = TGUID::Lire("{4CA96DBC-18FB-4A50-9AC2-C5D6549B3F19}");
}  // namespace commandes_notification

// ---------------------------------------------------------------------------

TNetDonneeNotification::TNetDonneeNotification(TNetBase* ABase)
    : TCustomNetDonnee(ABase, NomDonneeNotification()),
      FGestionnaire(ABase && ABase->BaseXi() ? ABase->BaseXi()->GestionnaireInvocateurs() : nullptr) {}

const QString& TNetDonneeNotification::NomDonneeNotification() {
  static const QString nom = QStringLiteral("NOTIFICATIONS");
  return nom;
}

// Applying a notification changes no stored data here: it just makes the call.
void TNetDonneeNotification::AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  auto* commande = dynamic_cast<TCommandeNotification*>(ACommande);
  // The cast gives null for a null command as well as for another class, so both end in the
  // exception.
  if (!commande)
    throw EInvalidCast(Format(CommandesNotification_RS_CommandeNonNotification(),
                              ACommande ? ACommande->ClassName() : QStringLiteral("nil")));
  commande->Invoquer(FGestionnaire);
}

// ---------------------------------------------------------------------------

TCommandeNotification::TCommandeNotification(bool AutoLiberation) : TCommandeModification(AutoLiberation) {}

// The action set holds client broadcast alone.
TCommandeNotification::TCommandeNotification(TNetDonneeNotification* AItem, const TByteDynArray& AParametres,
                                             int32_t ANumeroMethode, const TGUID& AInterface)
    : TCommandeModification(AItem, TypeActionsCommandeSerialisee{TypeActionCommandeSerialisee::ACS_DiffusionClient}),
      FInterface(AInterface),
      FNumeroMethode(ANumeroMethode),
      FParametres(AParametres) {}

void TCommandeNotification::Invoquer(TGestionnaireInvocateursMultiplesCS* AGestionnaire) {
  // Nobody listens to an interface without a proxy in the manager's list.
  if (!AGestionnaire || !AGestionnaire->ListeProxies()->ProxyRecense(FInterface)) return;
  // Required by the call but dropped afterwards: what the method returns goes nowhere.
  TByteDynArray resultat;
  AGestionnaire->InvoquerViaProxy(FInterface, FNumeroMethode, resultat, FParametres);
}

// After the inherited fields: interface, method number, byte count, bytes. Empty parameters leave
// just a count of 0; three bytes give a 3 and then the three bytes.
void TCommandeNotification::EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModification::EcrireChamps(AFormateur, AFormat);
  AFormateur->EcrireGUID(FInterface);
  AFormateur->EcrireInteger(FNumeroMethode);
  AFormateur->EcrireInteger(int32_t(FParametres.size()));
  if (!FParametres.empty()) AFormateur->EcrireOctets(FParametres.data(), int32_t(FParametres.size()));
}

// Reads into locals and assigns at the end, so a short stream leaves the three fields as they
// were, although the inherited ones may already have been read.
void TCommandeNotification::LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModification::LireChamps(AFormateur, AFormat);
  TGUID guid{};
  int32_t numero = 0;
  int32_t taille = 0;
  if (AFormateur->LireGUID(guid) < 0 || AFormateur->LireInteger(numero) < 0 || AFormateur->LireInteger(taille) < 0)
    return;
  // A negative count raises, whereas missing bytes just end the read. It must be caught before the
  // conversion to size_t, where -1 would become a huge size.
  if (taille < 0) throw TCustomFormateur::ErreurLecture();
  // The count comes from outside: nothing is allocated beyond what the stream holds.
  if (!AFormateur->VerifierReste(taille)) return;
  TByteDynArray parametres(size_t(taille), 0);
  if (taille > 0 && AFormateur->LireOctets(parametres.data(), taille) != taille) return;
  // Reached once every byte has been read, so the three fields change together.
  FInterface = guid;
  FNumeroMethode = numero;
  FParametres = std::move(parametres);
}

Ptr<IMetaInfo> TCommandeNotification::MetaInfoAlias(const TCommandeModificationClass& Self) {
  return TSingletonMetaInfo::GetMetaInfo(commandes_notification::GuidAliasNO, QStringLiteral("NO"));
}

// ---------------------------------------------------------------------------

void DeclarerMetaInfoCommandesNotification() { TCommandeNotification::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TNetDonneeNotification)
KS_CLASSE_DEFINIE(TCommandeNotification)

}  // namespace ks
