/*
 * Turns the server's connection table into plain rows for display.
 * RemplirAffichageUtilisateursConnectes empties the caller's list, asks the extension dictionary
 * for the two exclusive-use services, then copies one row per TCP entry, with PosteConnexion
 * composing the machine text. Nothing is kept between calls: each one rebuilds the list from the
 * table as it stands.
 */
#include "programme/AffUtilisateurConnecte.h"

#include <arpa/inet.h>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/InfosReseau.h"

namespace ks {

KS_TYPE_RECORD_DEFINIE(TypeAffUtilisateurConnecte, IdentConnexion, IdentConnexionParent, Affiche, Deploye, Protocole,
                       GenreClient, Statut, Produit, Poste, Version, StrVersion, StrIdentite, StrBase,
                       GenreBaseDemandee, GenreUtilisateur, HeureConnexion, TailleRecu, TailleTotale, ModeExclusif,
                       ModeExclusifVerrouille)

namespace {
// The socket address holds network byte order, hence ntohs and ntohl before the values become
// text. Host "PC7" with port 1025 gives "PC7 : 1025".
QString PosteConnexion(const TypeClientIP& AClient) {
  const QString port = QString::number(ntohs(AClient.Adresse.sin_port));
  QString poste = AClient.Host.isEmpty()
                      ? TexteIPv4(ntohl(AClient.Adresse.sin_addr.s_addr)) + QLatin1Char(':') + port
                      : AClient.Host + QStringLiteral(" : ") + port;
  // Differing identifiers mark a connection that came through a parent. The cut falls at the first
  // colon, index 4 in "PC7 : 1025", which leaves "PC7 " with its blank.
  if (AClient.IdentConnexion != AClient.IdentConnexionParent) {
    const qsizetype deuxPoints = poste.indexOf(QLatin1Char(':'));
    if (deuxPoints >= 0) poste.truncate(deuxPoints);
  }
  return poste;
}
}  // namespace

void RemplirAffichageUtilisateursConnectes(IServeur* AServeur, TAffUtilisateurConnecteDynArray& ALignes,
                                           bool& AModeExclusif) {
  // Cleared before the early return below, so a missing server or table gives an empty list and
  // not the previous rows; AModeExclusif is set by then too.
  ALignes.clear();
  Ptr<IConsultationEtatModeExclusif> etat;
  AModeExclusif = TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat && etat->ExclusifOn();
  Ptr<IConsultationDetailleeModeExclusif> detail;
  // The result is not tested here: the pointer is checked for each row, and without the service
  // both exclusive flags keep their false default.
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(detail);
  const TXiClientConnecte* table = AServeur ? AServeur->TableClientsConnectes() : nullptr;
  if (!table) return;
  for (const TypeClientIP& client : table->Parcours()) {
    if (client.Proto != TypeDefinitionProtocole::TCP) continue;
    TypeAffUtilisateurConnecte ligne;
    ligne.IdentConnexion = uint32_t(client.IdentConnexion);
    ligne.IdentConnexionParent = uint32_t(client.IdentConnexionParent);
    ligne.Affiche = true;
    ligne.Deploye = true;
    ligne.Protocole = uint8_t(client.Proto);
    ligne.GenreClient = uint8_t(client.GenreClient);
    ligne.Statut = uint8_t(client.Statut);
    ligne.Produit = uint8_t(client.GenreProduit);
    ligne.Poste = PosteConnexion(client);
    ligne.Version = client.Version;
    ligne.StrVersion = client.StrVersion;
    ligne.StrIdentite = client.StrIdentiteClient;
    ligne.StrBase = client.StrBaseDemandee;
    ligne.GenreBaseDemandee = uint8_t(client.GenreBaseDemandee);
    ligne.GenreUtilisateur = client.GenreUtilisateur;
    ligne.HeureConnexion = client.HeureConnexion;
    ligne.TailleRecu = int32_t(client.InfosEmissionFichier.NbRecu);
    ligne.TailleTotale = int32_t(client.InfosEmissionFichier.Taille);
    if (detail) {
      ligne.ModeExclusif = detail->GetModeExclusifConnexion(client.IdentConnexion);
      ligne.ModeExclusifVerrouille = detail->GetVerrouConnexion(client.IdentConnexion);
    }
    ALignes.push_back(ligne);
  }
}

}  // namespace ks
