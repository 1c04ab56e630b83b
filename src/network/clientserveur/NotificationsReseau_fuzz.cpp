// Fuzz target of the change notifications as a data server sends them: any
// bytes are read as a request for a party whose context holds a base, or
// refused (EOrdreReseauRefuse); a notification read replays its bytes on that
// base (a command that cannot be read or applied is an error of the replay,
// never a crash), and writes back to a request whose total is 0 (what was
// received is not sent again).
#include <span>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/Fuzz.h"
#include "database/testing/NetBaseTransEssai.h"
#include "network/clientserveur/NotificationsReseau.h"
#include "network/orders/Interlocuteur.h"

KS_FUZZ(NotificationsReseau) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  essai::CoteBaseTrans base;
  Ptr<IInterlocuteur> partie = Nouveau<TInterlocuteurServeur>(1, 0, -1, std::span<ICommuniquantReseau* const>());
  partie->SetContexteSerialisation(base.base->ContexteSerialisation());
  Detenu<TOrdreReseau> ordre;
  try {
    ordre = LireOrdreRequete(octets, partie.get());
  } catch (EOrdreReseauRefuse&) {
    return;
  }
  auto* notification = dynamic_cast<TNotificationsReseau*>(ordre.get());
  if (!notification) return;
  try {
    Ptr<IResultat> resultat;
    notification->Executer(resultat);
  } catch (Exception&) {
  }
  Detenu<TNotificationsReseau> vide = NouveauDetenu<TNotificationsReseau>(false);
  KS_FUZZ_VERIFIER(EcrireOrdreRequete(notification) == EcrireOrdreRequete(vide.get()));
}

KS_FUZZ_GRAINES(NotificationsReseau) {
  using namespace ks;
  essai::CoteBaseTrans serveur;
  Ptr<ITransactionBase> t = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("Amphi"), 120);
  serveur.Ajouter(QStringLiteral("Labo"), 16);
  t->Commit();
  Detenu<TNotificationsReseau> ordre = NouveauDetenu<TNotificationsReseau>(false);
  ordre->SetCommandes(serveur.notifiant->Appels.back());
  Graines.append(EcrireOrdreRequete(ordre.get()));
}
