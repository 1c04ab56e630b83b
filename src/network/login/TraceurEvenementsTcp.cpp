/*
 * Turns connection-table changes and login replies into lines of a daily journal that can be
 * switched on and off. The constructor opens the journal, reads the saved switch and then
 * subscribes the handlers; from then on the server and the login events' manager drive the code by
 * calling them. A handler checks the switch, looks up the connection in the server's client table,
 * formats one of the resource strings and hands the line to the journal. Detacher undoes the
 * subscriptions and must run while the borrowed server, manager and provider list still exist.
 */
#include "network/login/TraceurEvenementsTcp.h"

#include <iterator>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/JournalPeriodique.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/login/InterfacesLogin.h"
#include "network/plateforme/InfosReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"

namespace ks {

// The placeholders of these strings must agree in order and type with the arguments of the Format
// calls below. Fermeture takes the bare ident as %d, whereas Connexion takes as %s the text
// already built by TexteConnexion.
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Initialisation, "[00-00]Initialisation de la liste des clients connectés")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Finalisation, "[00-01]Finalisation de la liste des clients connectés")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Connexion,
                    "[00-02]Connexion établie %s. Il y a maintenant %d connexions établies.")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Fermeture,
                    "[00-03]Connexion fermée #%d. Il y a maintenant %d connexions établies.")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Identification,
                    "[01-00]Identification de l'utilisateur %s sur la connexion %s.")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, EchecIdentification,
                    "[01-01]Échec d'identification sur la connexion %s. Cause = %s")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Authentification,
                    "[02-00]Authentification de l'utilisateur %s sur la connexion %s.")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, EchecAuthentification,
                    "[02-01]Échec d'authentification sur la connexion %s. Cause = %s")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Login,
                    "[03-00]Login de l'utilisateur %s (genre \"%s\") sur la connexion %s en mode %s.")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, EchecLogin, "[03-01]Échec de login sur la connexion %s. Cause = %s")
KS_CHAINE_RESSOURCE(TraceurEvenementsTcp, Delogin, "[04-00]Delogin de l'utilisateur \"%s\" sur la connexion %s.")

namespace {

// This name and the next are the keys under which Charger reads the switch and Enregistrer writes
// it. Changing one makes a switch saved earlier go unfound, and the trace then starts on.
const QString cSectionTraceurTcp = QStringLiteral("Journaux");
const QString cElementTracesConnexionsTcp = QStringLiteral("TracesConnexionsTCP");
const QString cInconnuTraceurTcp = QStringLiteral("???");

// A user by the user's ident, the extended user's in parentheses.
QString TexteUtilisateurTraceurTcp(uint32_t AIdent, uint32_t AIdentEtendu) {
  // An extended ident of 0 means there is none. Idents 12 and 0 give 12 without quotes, while 12
  // and 5 give "12" (5), quotes included.
  if (AIdentEtendu == 0) return QString::number(AIdent);
  return QStringLiteral("\"%1\" (%2)").arg(AIdent).arg(AIdentEtendu);
}

// The status value is used directly as an index, so the names must stay in the order of the
// enumeration's values. Value 1 gives AutoriseModifRestreinte; 10 or more falls outside the ten
// names and gives the unknown mark instead of reading past the table.
QString TexteStatutTraceurTcp(TypeStatutConnexion AStatut) {
  static const char* const noms[] = {"AutoriseModif",          "AutoriseModifRestreinte", "AutoriseConsult",
                                     "DemandeModif",           "DemandeModifRestreinte",  "DemandeConsult",
                                     "NonAutorise",            "DemandeInvite",           "DemandeAdmin",
                                     "DemandeAutomatique"};
  const auto rang = size_t(AStatut);
  return rang < std::size(noms) ? QString::fromLatin1(noms[rang]) : cInconnuTraceurTcp;
}

// Identification and authentication: the results that write nothing.
bool ResultatMuetTraceurTcp(TypeResultatReponseLogin AResultat) {
  // Compared as a number, so that values without a name in the enumeration are covered too: 9
  // still writes a failure line, 10 and 255 write nothing. Callers test for success first. The
  // login step does not use this filter.
  const auto valeur = uint8_t(AResultat);
  return valeur == 3 || valeur == 8 || valeur >= 10;
}

}  // namespace

TTraceurEvenementsTcp::TTraceurEvenementsTcp(TQsServeur* AServeur, IPersistanceParametresApplicatif* APersistance,
                                             const QString& ADossier, TGestionnaireInvocateursMultiples* AEvenementsLogin,
                                             IListeFournisseurLogStatistiques* AListeFournisseurs)
    : TObjetInterfacable(true),
      FServeur(AServeur),
      FEvenementsLogin(AEvenementsLogin),
      FPersistance(APersistance),
      FJournal(NouveauDetenu<TJournalHttpPeriodiqueSimpleStats>(QStringLiteral("EvenementsTcp"), 100, true, true,
                                                                   true, ADossier, QStringLiteral(".log"),
                                                                   QStringLiteral("EvenementsTcp"))),
      FListeFournisseurs(AListeFournisseurs) {
  // On by default: this must come before Charger, which changes the switch only when it finds a
  // saved value.
  FJournal->SetActif(true);
  // The list receives a plain pointer to a journal this object owns, hence the removal in Detacher
  // before the journal goes.
  if (FListeFournisseurs) FListeFournisseurs->AjouterFournisseur(FJournal.get());
  Charger();
  // Subscribing comes last, once the journal exists and the saved switch is applied, because the
  // handlers use both.
  Abonner(true);
}

TTraceurEvenementsTcp::~TTraceurEvenementsTcp() = default;

// Detaches before the base class tears the object down, so that no event source keeps a method
// bound to it.
void TTraceurEvenementsTcp::Destroy() {
  Detacher();
  TObjetInterfacable::Destroy();
}

// May be called early by the owner and again by Destroy: the pointers are cleared, so a second
// call finds nothing to undo. Abonner needs the server and the manager, so they are cleared only
// after it. The journal and the store stay, and the switch still works afterwards.
void TTraceurEvenementsTcp::Detacher() {
  if (FListeFournisseurs) FListeFournisseurs->EnleverFournisseur(FJournal.get());
  FListeFournisseurs = nullptr;
  Abonner(false);
  FServeur = nullptr;
  FEvenementsLogin = nullptr;
}

// One routine adds and removes, which keeps the two sets of subscriptions identical; a new event
// added here is also unsubscribed. The server and the login events are independent, and either may
// be null.
void TTraceurEvenementsTcp::Abonner(bool AAbonner) {
  if (FServeur) {
    auto& clients =
        FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementsClientsConnectes>();
    // Built from the same object and method in both directions, so that what is removed
    // corresponds to what was added.
    const auto methode = Methode<&TTraceurEvenementsTcp::SurChangementsClientsConnectes>(this);
    if (AAbonner)
      clients.Ajouter(methode);
    else
      clients.Enlever(methode);
  }
  if (!FEvenementsLogin) return;
  // Generic because the invoker's type differs from one event to the next.
  auto abonner = [&](auto& AInvocateur, const auto& AMethode) {
    if (AAbonner)
      AInvocateur.Ajouter(AMethode);
    else
      AInvocateur.Enlever(AMethode);
  };
  abonner(FEvenementsLogin->GetInvocateurMultiple<TEvenementReponseIdentification>(),
          Methode<&TTraceurEvenementsTcp::SurReponseIdentification>(this));
  abonner(FEvenementsLogin->GetInvocateurMultiple<TEvenementReponseAuthentification>(),
          Methode<&TTraceurEvenementsTcp::SurReponseAuthentification>(this));
  abonner(FEvenementsLogin->GetInvocateurMultiple<TEvenementReponseLogin>(),
          Methode<&TTraceurEvenementsTcp::SurReponseLogin>(this));
  abonner(FEvenementsLogin->GetInvocateurMultiple<TEvenementAnnulationLogin>(),
          Methode<&TTraceurEvenementsTcp::SurAnnulationLogin>(this));
}

// --- The switch ---------------------------------------------------------------------

bool TTraceurEvenementsTcp::EstActif() { return FJournal->GetActif(); }

void TTraceurEvenementsTcp::Activer() { Changer(true); }

void TTraceurEvenementsTcp::Desactiver() { Changer(false); }

// The journal is set first because Enregistrer reads the value to save back from it. Subscriptions
// are left alone: while the trace is off the handlers are still called and return at once.
void TTraceurEvenementsTcp::Changer(bool AActif) {
  FJournal->SetActif(AActif);
  Enregistrer();
}

void TTraceurEvenementsTcp::Charger() {
  if (!FPersistance) return;
  TNoeudXml section;
  int32_t version = 0;
  bool defauts = false;
  FPersistance->GetSection(cSectionTraceurTcp, section, version, defauts);
  // Without the element the current state stays. With it, only the exact text "true" switches the
  // trace on; "TRUE", "1" or an empty element switches it off.
  if (TNoeudXml element = section.PremierElementEnfant(cElementTracesConnexionsTcp))
    FJournal->SetActif(element.Texte() == QStringLiteral("true"));
}

void TTraceurEvenementsTcp::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml section;
  FPersistance->AjouterSection(cSectionTraceurTcp, 0, section, false);
  // An existing element is reused, so repeated switching does not pile up duplicates in the
  // section.
  TNoeudXml element = section.PremierElementEnfant(cElementTracesConnexionsTcp);
  if (!element) element = section.AjouterElement(cElementTracesConnexionsTcp);
  element.SetTexte(FJournal->GetActif() ? QStringLiteral("true") : QStringLiteral("false"));
  // The store rewrites its file in place and flushes it: a crash during that
  // write may leave the store unreadable, and the trace then starts on again
  // (its default).
  FPersistance->Sauvegarder();
}

void TTraceurEvenementsTcp::Tracer(const QString& ALigne) { FJournal->Ecrire(ALigne); }

void TTraceurEvenementsTcp::TracerSiActif(const QString& ALigne) { FJournal->Ecrire(ALigne); }

// --- The lines ----------------------------------------------------------------------

QString TTraceurEvenementsTcp::TexteConnexion(int32_t AIdentConnexion) {
  TypeClientIP client;
  // The address is passed on as the socket structure holds it, in network byte order. The lookup
  // fails without a server or for a connection that is gone, and the ident is then still written.
  if (FServeur && FServeur->LireClientConnecte(AIdentConnexion, client))
    return Format(QStringLiteral("#%d (@%s)"), AIdentConnexion, TexteIPv4(client.Adresse.sin_addr.s_addr));
  // The backslashes keep two question marks from standing together: followed by a closing
  // parenthesis they would form a trigraph, which compilers that honour trigraphs turn into a
  // square bracket.
  return Format(QStringLiteral("#%d (@?\?.?\?.?\?.?\?)"), AIdentConnexion);
}

// Reads the table's count at the moment of the call; a missing server, TCP layer or table counts
// as 0.
int32_t TTraceurEvenementsTcp::NombreConnexions() {
  const TCommunicationTcpServeur* tcp = FServeur ? FServeur->ServeurTcp() : nullptr;
  const TXiClientConnecte* table = tcp ? tcp->TableClientConnecte() : nullptr;
  return table ? table->Count() : 0;
}

void TTraceurEvenementsTcp::SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement) {
  if (!FJournal->GetActif()) return;
  switch (AEvenement.Changement) {
    case TypeGenreChangementTableCommunication::GCTC_Initialisation:
      Tracer(TraceurEvenementsTcp_RS_Initialisation());
      break;
    case TypeGenreChangementTableCommunication::GCTC_Finalisation:
      Tracer(TraceurEvenementsTcp_RS_Finalisation());
      break;
    case TypeGenreChangementTableCommunication::GCTC_Creation:
      // One event may carry several connections and gives one line for each, with the count read
      // afresh every time. A null list writes nothing.
      if (AEvenement.InfosConnexions)
        for (const TypeInfosConnexion& info : *AEvenement.InfosConnexions)
          Tracer(Format(TraceurEvenementsTcp_RS_Connexion(), TexteConnexion(info.IdentConnexion), NombreConnexions()));
      break;
    case TypeGenreChangementTableCommunication::GCTC_Suppression:
      // Only the ident is written, with no lookup of the address.
      if (AEvenement.InfosConnexions)
        for (const TypeInfosConnexion& info : *AEvenement.InfosConnexions)
          Tracer(Format(TraceurEvenementsTcp_RS_Fermeture(), info.IdentConnexion, NombreConnexions()));
      break;
    // Listed so that the choice to write nothing for a modification is explicit.
    case TypeGenreChangementTableCommunication::GCTC_Modification:
      break;
  }
}

// Success takes the user from the reply itself, not from the client table. Otherwise the result
// goes through the mute filter: 1 writes a failure line with its text, 3 writes nothing.
void TTraceurEvenementsTcp::SurReponseIdentification(const TypeReponseIdentificationLogin& AReponse) {
  if (AReponse.Client || !FJournal->GetActif()) return;
  if (AReponse.Resultat == TypeResultatReponseLogin::LoginOk)
    Tracer(Format(TraceurEvenementsTcp_RS_Identification(),
                  TexteUtilisateurTraceurTcp(AReponse.IdentUtilisateur, AReponse.IdentEtendu),
                  TexteConnexion(AReponse.IdentConnexion)));
  else if (!ResultatMuetTraceurTcp(AReponse.Resultat))
    Tracer(Format(TraceurEvenementsTcp_RS_EchecIdentification(), TexteConnexion(AReponse.IdentConnexion),
                  TexteResultatReponseLogin(AReponse.Resultat)));
}

// Same path and same mute results as identification, with its own pair of messages.
void TTraceurEvenementsTcp::SurReponseAuthentification(const TypeReponseAuthentificationLogin& AReponse) {
  if (AReponse.Client || !FJournal->GetActif()) return;
  if (AReponse.Resultat == TypeResultatReponseLogin::LoginOk)
    Tracer(Format(TraceurEvenementsTcp_RS_Authentification(),
                  TexteUtilisateurTraceurTcp(AReponse.IdentUtilisateur, AReponse.IdentEtendu),
                  TexteConnexion(AReponse.IdentConnexion)));
  else if (!ResultatMuetTraceurTcp(AReponse.Resultat))
    Tracer(Format(TraceurEvenementsTcp_RS_EchecAuthentification(), TexteConnexion(AReponse.IdentConnexion),
                  TexteResultatReponseLogin(AReponse.Resultat)));
}

void TTraceurEvenementsTcp::SurReponseLogin(const TypeReponseLogin& AReponse) {
  if (AReponse.Client || !FJournal->GetActif()) return;
  const auto resultat = uint8_t(AReponse.Resultat);
  if (resultat == 0) {
    TypeClientIP client;
    // The user and the kind come from the client table, not from the reply. If the connection is
    // no longer there the line is still written, with question marks in their place; the kind is
    // therefore passed as text.
    const bool connu = FServeur && FServeur->LireClientConnecte(AReponse.IdentConnexion, client);
    Tracer(Format(TraceurEvenementsTcp_RS_Login(),
                  connu ? TexteUtilisateurTraceurTcp(client.IdentUtilisateur, client.IdentEtendu) : cInconnuTraceurTcp,
                  connu ? QString::number(client.GenreUtilisateur) : QStringLiteral("??"),
                  TexteConnexion(AReponse.IdentConnexion), TexteStatutTraceurTcp(AReponse.StatutObtenu)));
  } else if (resultat <= 9) {
    // Results 1 to 9 are all written here, including 3 and 8, which the two earlier steps leave
    // out; 10 and above stay silent.
    Tracer(Format(TraceurEvenementsTcp_RS_EchecLogin(), TexteConnexion(AReponse.IdentConnexion),
                  TexteResultatReponseLogin(AReponse.Resultat)));
  }
}

void TTraceurEvenementsTcp::SurAnnulationLogin(const TypeAnnulationLogin& AAnnulation) {
  if (AAnnulation.Client || !FJournal->GetActif()) return;
  TypeClientIP client;
  // The event is used only for its connection, so the user's name depends on the table still
  // holding that client; otherwise the unknown mark is written.
  const bool connu = FServeur && FServeur->LireClientConnecte(AAnnulation.IdentConnexion, client);
  Tracer(Format(TraceurEvenementsTcp_RS_Delogin(),
                connu ? TexteUtilisateurTraceurTcp(client.IdentUtilisateur, client.IdentEtendu) : cInconnuTraceurTcp,
                TexteConnexion(AAnnulation.IdentConnexion)));
}

KS_CLASSE_DEFINIE(TTraceurEvenementsTcp)

}  // namespace ks
