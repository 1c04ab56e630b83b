/*
 * Applies JSON requests from a web-space server to a planning base and sends entry reports and
 * stored user parameters back as notifications. TraiterSaisiesNet drives an entry: LireRacine
 * fills a TParametresHttpSaisie, ChargerDroits adds the rights, and FSaisies, indexed by entry
 * kind, supplies the handler that does the work. The service, its utilities and its handlers share
 * one FXmlDonnee, which carries the cipher of the current request, so two requests must not
 * overlap. Scope guards put the shared cipher and the connected identity back on every exit. The
 * caller check comes first and raises straight to the caller, outside any report.
 */
#include "services/saisiesweb/ServiceDuruvOvo.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/AccesseursServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/FluxBase.h"
#include "services/saisiesweb/CryptageXml.h"
#include "services/saisiesweb/HttpSaisie.h"
#include "services/saisiesweb/HttpSaisieCours.h"
#include "services/saisiesweb/HttpSaisieOral.h"
#include "services/saisiesweb/HttpSaisieIndisponibilite.h"
#include "services/saisiesweb/HttpSaisieInfosPerso.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"

namespace ks {

// The second argument forms the accessor's name: RacineNonTrouvee is read as
// ServiceDuruvOvo_RS_RacineNonTrouvee(), so a rename here must be followed at the place of use.
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, RacineNonTrouvee, "JSONRacineParametres non trouvé")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, SignatureNonTrouvee, "Noeud C_Xml_Signature non trouvé")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, InfosSaisieNonTrouve, "Noeud C_InfosSaisie_Racine non trouvé")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, TypeSaisieNonRenseigne, "Type de saisie non renseigné !")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, EspaceNonRenseigne, "Genre Espace de saisie non renseigné !")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, UtilisateurIncorrect, "Utilisateur incorrect !")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, GenreUtilisateurIncorrect, "GenreUtilisateur incorrect !")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, TypeSaisieNonConnue, "Type de saisie non connue !")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, DroitsProfesseur, "Erreur chargement droits Professeur")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, IdentUtilisateurNonTrouve, "ident utilisateur non trouvé")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, DroitsAdministratif, "Erreur chargement droits administratif")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, GenreUtilisateurNonReconnu, "Genre utilisateur non reconnu")
KS_CHAINE_RESSOURCE(ServiceDuruvOvo, ModeConsultation, "Saisie refusée : accès en consultation seulement")

namespace {

// The key shared by EnregistrerServiceDuruvOvo and RetirerServiceDuruvOvo; both must use the same
// text for the removal to find the factory.
constexpr const char* cClasseServiceDuruvOvo = "TServiceDuruvOvo";
// The special authorisations of DemandeParametresUtilisateur: allowed while
// another connection holds the exclusive mode, and for its holder.
constexpr int32_t cAutorisationsDemandeParametres = 12;

// Shared by the whole process: once set, it replaces the connection check for every service
// instance until std::nullopt is put back.
std::optional<bool> g_AppelantForce;

const QString cSignature = QStringLiteral("_Signature_");
const QString cInfosSaisie = QStringLiteral("InfosSaisie");
// This name and cUtilisateur are looked up inside "InfosSaisie" for an entry, but directly under
// the root for a CAS login.
const QString cCryptage = QStringLiteral("Cryptage");
const QString cUtilisateur = QStringLiteral("Utilisateur");

using RI = TypeHttpRessourceInternet;
// Highest value accepted for both "Onglet" and "SousOnglet", itself included.
constexpr TypeHttpOngletInternet cDernierOnglet = TypeHttpOngletInternet::OngletInternetTrombinoscope;

// Being [[noreturn]], it lets the callers go on after a failed test without an else or a return.
[[noreturn]] void Critique(const QString& AMessage) { EErreurCritiqueSaisieHttp::Declencher(AMessage); }

// A number of ANom within 0..AMaximum; false when absent, not a number or outside.
bool LireOctet(const TJSONValeur* AObjet, const QString& ANom, int32_t AMaximum, uint8_t& AValeur) {
  // AValeur is written on success only, so the caller's initial value survives a refusal. AMaximum
  // must not exceed 255, or the final conversion to uint8_t would lose bits.
  const TJSONValeur* v = TJSONUtilitaire::GetValeur(AObjet, ANom);
  // is_number_integer also accepts unsigned values but refuses floating ones: 3 passes, 3.0 and
  // "3" do not.
  if (!v || !v->is_number_integer()) return false;
  // A value above INT64_MAX is clamped, not wrapped to a negative number: 18446744073709551615
  // becomes INT64_MAX, which then fails the test against the 32-bit AMaximum.
  const int64_t n = v->is_number_unsigned() ? int64_t(std::min<uint64_t>(v->get<uint64_t>(), uint64_t(INT64_MAX)))
                                            : v->get<int64_t>();
  if (n < 0 || n > AMaximum) return false;
  AValeur = uint8_t(n);
  return true;
}

// The value of ANom within 0..ADerniere; 0 when absent or outside.
template <class E>
E LireEnumeration(const TJSONValeur* AObjet, const QString& ANom, E ADerniere) {
  uint8_t v = 0;
  if (!LireOctet(AObjet, ANom, int32_t(ADerniere), v)) v = 0;
  return E(v);
}

// The connected identity of the program (the holder in the extension dictionary).
struct TIdentiteSauvee {
  // Declared before Avant and read once at construction, so the destructor writes back to the very
  // holder it read from. Without a registered holder, both ends do nothing.
  Ptr<IContexteUtilisateurConnecte> Contexte = ContexteUtilisateurConnecteRecense();
  TypeContexteUtilisateurConnecte Avant;
  TIdentiteSauvee() {
    if (Contexte) Contexte->LireContexteUtilisateurConnecte(Avant);
  }
  ~TIdentiteSauvee() {
    if (Contexte) Contexte->EnregistrerUtilisateurConnecte(Avant);
  }
  // A copy would write the old identity back a second time, at the end of its own scope, so
  // copying is forbidden.
  TIdentiteSauvee(const TIdentiteSauvee&) = delete;
  TIdentiteSauvee& operator=(const TIdentiteSauvee&) = delete;
};

// The entry's cipher taken from the article references at the end, whatever happens.
struct TRetraitCryptage {
  // A reference, not a pointer taken over: the article references belong to the service and must
  // outlive the guard.
  TXmlDonnee& Donnee;
  ~TRetraitCryptage() { Donnee.SetCryptage(nullptr); }
};

// Returns null when no user-base manager is registered in the extension dictionary; otherwise
// whatever base the manager holds, which stays its property.
TBaseXiUTI* BaseUtilisateursExtension() {
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return nullptr;
  return gestion->GetBaseXiUTI();
}

// Factory function handed to EnregistrerFabriqueServiceKS. It returns nothing: the new service is
// tied to its list through the AListeProxies argument of its constructor.
void FabriquerServiceDuruvOvo(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDuruvOvo>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Members are built in the order of their declaration in the class, not of this list. FXmlDonnee
// must stay declared before FGestionnaireUtilitaires, which receives its pointer, and both must
// exist before RecenserSaisies passes them to the handlers.
TServiceDuruvOvo::TServiceDuruvOvo(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS),
      FXmlDonnee(std::make_unique<TXmlDonnee>(ABaseXiKS)),
      FGestionnaireUtilitaires(Nouveau<TGestionnaireUtilitairesSaisieHttp>(ABaseXiKS, FXmlDonnee.get())) {
  RecenserSaisies();
}

// Releases in the reverse order of use: the handlers were given plain pointers to the utilities
// and the article references, and the utilities one to the article references. The base class
// comes last.
void TServiceDuruvOvo::Destroy() {
  for (Ptr<THttpSaisie>& saisie : FSaisies) saisie = nullptr;
  FGestionnaireUtilitaires = nullptr;
  FXmlDonnee.reset();
  TServiceKS::Destroy();
}

// Publishes the methods of IServiceDuruvOvo to remote callers, from the declaration found under
// the interface's identifier.
void TServiceDuruvOvo::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceDuruvOvo::IID)->Declaration);
  // The authorisations are set on the description before the proxy is built from it. The method is
  // found by its text name: if it were renamed in the interface without changing this string, the
  // block would be skipped silently.
  if (TInfoMethodeServiceInvocable* methode =
          description->GetInfoMethodeDeNom(QStringLiteral("DemandeParametresUtilisateur")))
    methode->AutorisationsSpeciales = cAutorisationsDemandeParametres;
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, true, TypeDeClientPlanning).get());
}

// Needs FGestionnaireUtilitaires and FXmlDonnee already built, since each handler is given both
// pointers for its whole life.
void TServiceDuruvOvo::RecenserSaisies() {
  // The handlers of the kinds, in this order as they exist: 6, 0, 2, 4, 5,
  // 3, 1, 7, 9, 10, 11, 12, 13. Kind 8 never has one.
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_InfosPerso,
           Nouveau<THttpSaisieInfosPerso>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_MotDePasse,
           Nouveau<THttpSaisieMotDePasse>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Cours,
           Nouveau<THttpSaisieCours>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_ReservationDeSalle,
           Nouveau<THttpSaisiesReservationDeSalle>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_IndisponibiliteEnGrille,
           Nouveau<THttpSaisieIndisponibilitesEnGrille>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
  RecenserSaisiesNotation();
}

void TServiceDuruvOvo::RecenserSaisiesNotation() {
  Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral,
           Nouveau<THttpSaisieOral>(BaseXiKS(), FGestionnaireUtilitaires.get(), FXmlDonnee.get()));
}

// The kind is the index in FSaisies, so AGenre must not exceed HttpSaisieClientLeger_Oral, the
// last slot. Registering a kind again replaces its handler, and a null ASaisie makes the kind
// unknown to TraiterSaisiesNet.
void TServiceDuruvOvo::Recenser(TypeHttpSaisieClientLeger AGenre, Ptr<THttpSaisie> ASaisie) {
  FSaisies[std::size_t(AGenre)] = std::move(ASaisie);
}

// Works from the connection being served: its number is read from the connected identity, then the
// server is asked which client stands behind it. Whatever is missing on the way gives false, so a
// doubt counts as a refusal.
bool TServiceDuruvOvo::AppelantServeurEspacesWeb() {
  if (g_AppelantForce) return *g_AppelantForce;
  Ptr<IContexteUtilisateurConnecte> contexte = ContexteUtilisateurConnecteRecense();
  Ptr<IServeur> serveur;
  if (!contexte || !TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) || !serveur) return false;
  TypeContexteUtilisateurConnecte courant;
  contexte->LireContexteUtilisateurConnecte(courant);
  // Zero stands for no direct connection, so there is no client to look up.
  if (courant.IdentConnexionDirecte == 0) return false;
  TypeClientIP client;
  if (!serveur->LireClientConnecte(int32_t(courant.IdentConnexionDirecte), client)) return false;
  using enum TypeStatutConnexion;
  // Both conditions are needed: the process kind alone would admit a web-space server whose
  // connection has not yet been granted a status.
  const bool logue = client.Statut == AutoriseModif || client.Statut == AutoriseModifRestreinte ||
                     client.Statut == AutoriseConsult;
  return logue && client.GenreClient == TypeGenreProcess::GP_ServeurHttp;
}

void TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::optional<bool> AAdmis) { g_AppelantForce = AAdmis; }

// Must be the first call of each public request method, before FXmlDonnee or the base is touched.
// LeverDroitsInsuffisants raises, so what follows runs for an admitted caller.
void TServiceDuruvOvo::ExigerServeurEspacesWeb() {
  if (!AppelantServeurEspacesWeb()) LeverDroitsInsuffisants();
}

// Sets the cipher of the request in FXmlDonnee and, for an entry, in AParametres too;
// ModifierIdentifiantCAS passes null there. Without a "Cryptage" object the cipher is set to null,
// which also clears one set earlier.
void TServiceDuruvOvo::LireCryptage(const TJSONValeur* AObjet, TParametresHttpSaisie* AParametres) {
  Ptr<ICryptageXml> cryptage;
  if (const TJSONValeur* objet = TJSONUtilitaire::GetObjet(AObjet, cCryptage))
    cryptage = Nouveau<TCryptageXml>(objet);
  if (AParametres) AParametres->SetCryptageXml(cryptage.get());
  FXmlDonnee->SetCryptage(cryptage.get());
}

// Fills AParametres step by step and raises at the first required value that fails, so after an
// exception the fields are only partly set.
void TServiceDuruvOvo::LireRacine(TParametresHttpSaisie& AParametres) {
  const TJSONValeur* racine = AParametres.JSONRacineParametres();
  if (!racine) Critique(ServiceDuruvOvo_RS_RacineNonTrouvee());
  const TJSONValeur* signature = TJSONUtilitaire::GetObjet(racine, cSignature);
  if (!signature) Critique(ServiceDuruvOvo_RS_SignatureNonTrouvee());
  const TJSONValeur* infos = TJSONUtilitaire::GetObjet(racine, cInfosSaisie);
  if (!infos) Critique(ServiceDuruvOvo_RS_InfosSaisieNonTrouve());

  // Has to come before any reference is read through FXmlDonnee, as the user's and the search's
  // references below are read with this cipher in place.
  LireCryptage(infos, &AParametres);

  uint8_t genre = 0;
  // The same last kind sizes FSaisies, so an accepted kind is a valid index there. A kind added
  // after it needs both places changed.
  constexpr auto cDerniereSaisie = TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral;
  if (!LireOctet(infos, QStringLiteral("Saisie"), int32_t(cDerniereSaisie), genre))
    Critique(ServiceDuruvOvo_RS_TypeSaisieNonRenseigne());
  AParametres.GenreSaisie = TypeHttpSaisieClientLeger(genre);
  uint8_t espace = 0;
  if (!LireOctet(infos, QStringLiteral("Espace"), int32_t(TypeHttpEspace::HttpEspace_Parents), espace))
    Critique(ServiceDuruvOvo_RS_EspaceNonRenseigne());
  AParametres.GenreEspace = TypeHttpEspace(espace);
  TDateTime date = 0;
  // The date is optional: when it cannot be read the entry goes on with 0.
  if (!TJSONUtilitaire::GetDateTime(infos, QStringLiteral("DateServeurHttp"), true, date)) date = 0;
  AParametres.DateSaisieServeurHttp = date;

  uint32_t numero = 0;
  RI genreUtilisateur = RI::RessourceInternetAucune;
  if (!FXmlDonnee->GetNumeroEtGenreJSON(TJSONUtilitaire::GetObjet(infos, cUtilisateur), numero, genreUtilisateur))
    Critique(ServiceDuruvOvo_RS_UtilisateurIncorrect());
  AParametres.NumeroUtilisateur = numero;
  AParametres.GenreUtilisateur = genreUtilisateur;
  // The space and the user's kind arrive as separate values and must agree. Without this test a
  // request could name one space and be given the rights of a user kind that belongs to another.
  if (THttpRessourceInternet::GenreRessourceInternetDEspace(AParametres.GenreEspace) != genreUtilisateur)
    Critique(ServiceDuruvOvo_RS_GenreUtilisateurIncorrect());

  // Unlike the entry kind and the space, the tabs are not required: a missing or out-of-range
  // value becomes 0 and the entry continues.
  AParametres.Onglet = LireEnumeration(signature, QStringLiteral("Onglet"), cDernierOnglet);
  AParametres.SousOnglet = LireEnumeration(signature, QStringLiteral("SousOnglet"), cDernierOnglet);
  if (const TJSONValeur* recherche = TJSONUtilitaire::GetObjet(signature, QStringLiteral("Recherche"))) {
    uint32_t n = 0;
    RI g = RI::RessourceInternetAucune;
    // An unreadable search reference does not refuse the entry. Number and kind are reset together
    // so that no half-read pair reaches the handler.
    if (!FXmlDonnee->GetNumeroEtGenreJSON(recherche, n, g)) {
      n = 0;
      g = RI::RessourceInternetAucune;
    }
    AParametres.NumeroRecherche = n;
    AParametres.GenreRecherche = g;
    AParametres.GenreAffichageZOL = LireEnumeration(signature, QStringLiteral("GenreAffichageZOL"),
                                                    TypeHttpAffichageZOL::HttpAffichageZOL_EnListeDeroulante);
  }
}

// Chooses the rights by the kind of user, which LireRacine has already matched to the space. The
// administrative case also changes the connected identity, so a caller must save it beforehand, as
// TraiterSaisiesNet does with TIdentiteSauvee.
void TServiceDuruvOvo::ChargerDroits(TParametresHttpSaisie& AParametres) {
  TBaseXiKS* base = BaseXiKS();
  switch (AParametres.GenreUtilisateur) {
    case RI::RessourceInternetEnseignants:
      if (!AParametres.DroitsUtilisateur.AffecterDroitsEnseignant(base, AParametres.NumeroUtilisateur))
        Critique(ServiceDuruvOvo_RS_DroitsProfesseur());
      return;
    // These kinds have no profile to load here: DroitsUtilisateur stays as AParametres was built.
    case RI::RessourceInternetEtudiants:
    case RI::RessourceInternetPersonnel:
    case RI::RessourceInternetParents: return;
    case RI::RessourceInternetAdministratifs: {
      TXiCopieUtilisateur* copies = base->XiCopieUtilisateur();
      // The number in the request is that of the user's copy in the planning base. It is checked
      // before Lire, and the copy then leads to the original user and group through NoOriginal.
      if (!copies->ArticleExiste(AParametres.NumeroUtilisateur))
        Critique(ServiceDuruvOvo_RS_IdentUtilisateurNonTrouve());
      const TypeCopieUtilisateur& copie = copies->Lire(AParametres.NumeroUtilisateur);
      TXiCopieGroupeUtilisateur* groupes = base->XiCopieGroupeUtilisateur();
      TBaseXiUTI* uti = BaseUtilisateursExtension();
      // The order of the tests matters: a copy without a group (0) or with a group that no longer
      // exists stops before groupes->Lire is reached. The rights come from the original group in
      // the users base, not from its copy.
      if (copie.NoCopieGroupe == 0 || !groupes->ArticleExiste(copie.NoCopieGroupe) ||
          !AParametres.DroitsUtilisateur.AffecterDroitsGroupeUtilisateur(base, uti,
                                                                         groupes->Lire(copie.NoCopieGroupe).NoOriginal))
        Critique(ServiceDuruvOvo_RS_DroitsAdministratif());
      // The entry's changes are recorded in that user's name.
      if (Ptr<IContexteUtilisateurConnecte> contexte = ContexteUtilisateurConnecteRecense()) {
        // Reached only once the rights are loaded, so a refused user leaves the identity
        // untouched.
        TypeContexteUtilisateurConnecte identite;
        identite.Statut = TypeStatutConnexion(0);
        // Converts the original's number into the users-base identifier that the connected
        // identity expects; the copy's own number would not do.
        identite.IdentUtilisateur = uti->Utilisateurs()->IdentDepuisNumero(copie.NoOriginal);
        contexte->EnregistrerUtilisateurConnecte(identite);
      }
      return;
    }
    default: Critique(ServiceDuruvOvo_RS_GenreUtilisateurNonReconnu());
  }
}

// The three numbers are not interpreted: they go back unchanged with the report, so that the
// web-space server can match it to its request.
void TServiceDuruvOvo::TraiterSaisiesNet(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIDSaisie,
                                         const QString& AXMLDonnees, TDictionnaireFlux* ADictionnaireFlux) {
  ExigerServeurEspacesWeb();
  // Placed before anything can set a cipher, so it is dropped on every way out, including an
  // exception raised while the report is sent.
  const TRetraitCryptage retrait{*FXmlDonnee};
  TParametresHttpSaisie parametres(TJSONUtilitaire::Parse(AXMLDonnees));
  parametres.DictionnaireFlux = ADictionnaireFlux;
  QString rapport;
  {
    // Lives in an inner block so that the identity set by ChargerDroits is put back before the
    // report is sent, not after.
    const TIdentiteSauvee identite;
    // "Erreur_Saisie" is set for every failure. A negative AGenre adds nothing more and leaves
    // AMessage unused; from 0 up, "Erreur_Critique" receives the code as "G" and the message as
    // "L".
    const auto erreur = [&](int32_t AGenre, const QString& AMessage) {
      TJSONUtilitaire::SetBoolean(&parametres.JSONRapport(), QStringLiteral("Erreur_Saisie"), true);
      if (AGenre >= 0) {
        TJSONValeur critique = TJSONValeur::object();
        TJSONUtilitaire::SetInteger(&critique, QStringLiteral("G"), AGenre);
        TJSONUtilitaire::SetString(&critique, QStringLiteral("L"), AMessage);
        TJSONUtilitaire::AddPair(&parametres.JSONRapport(), QStringLiteral("Erreur_Critique"), std::move(critique));
      }
    };
    try {
      LireRacine(parametres);
      ChargerDroits(parametres);
      THttpSaisie* saisie = FSaisies[std::size_t(parametres.GenreSaisie)].get();
      if (!saisie) Critique(ServiceDuruvOvo_RS_TypeSaisieNonConnue());
      // A consultation-only user changes nothing but his own password and contact details.
      if (parametres.DroitsUtilisateur.ModeConsultation &&
          parametres.GenreSaisie != TypeHttpSaisieClientLeger::HttpSaisieClientLeger_MotDePasse &&
          parametres.GenreSaisie != TypeHttpSaisieClientLeger::HttpSaisieClientLeger_InfosPerso)
        EErreurSaisieHttp::Declencher(ServiceDuruvOvo_RS_ModeConsultation());
      // Opened after all the checks, so a refused request starts no transaction. If Traiter
      // raises, leaving the block without Terminer undoes the changes, and this happens before the
      // catch clause writes the report.
      TTransactionService transaction(*this);
      saisie->Traiter(parametres);
      transaction.Terminer(nullptr);
    } catch (const EErreurCritiqueSaisieHttp& e) {
      // The catch clauses run from the derived classes to their bases. Were EExceptionSaisieHttp
      // caught first, a critical error would lose its code and its message.
      erreur(1, e.Message());
    } catch (const EExceptionSaisieHttp& e) {
      erreur(-1, e.Message());
    } catch (const EExceptionCryptageDechiffrement& e) {
      // Code 2 sets a cipher failure apart from a malformed request (1) and from other exceptions
      // (0).
      erreur(2, e.Message());
    } catch (const Exception& e) {
      erreur(0, e.Message());
    } catch (const std::exception& e) {
      erreur(0, QString::fromUtf8(e.what()));
    }
    // Serialised after success and failure alike, so what the handler had already written into the
    // report is sent too.
    rapport = TJSONUtilitaire::ToStr(&parametres.JSONRapport());
  }
  // Without an invoker manager or a registered notification, the report is dropped silently; the
  // entry itself is already committed or rolled back.
  if (TGestionnaireInvocateursMultiples* gestionnaire = BaseXiKS()->GestionnaireInvocateurs())
    if (Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire->GetInvocateurMultiple<INotifSaisieDuruvOvo>())
      invocateur->InvocateurDe<INotifSaisieDuruvOvo>()->Saisie(AIdentConnexion, ANumeroSession, AIDSaisie, rapport);
}

void TServiceDuruvOvo::ModifierIdentifiantCAS(const QString& AJSON) {
  ExigerServeurEspacesWeb();
  const TRetraitCryptage retrait{*FXmlDonnee};
  const std::unique_ptr<TJSONValeur> racine = TJSONUtilitaire::Parse(AJSON);
  // JSON without a usable root ends the call with no change and no reply.
  if (!racine) return;
  try {
    // Inside the try block, so that a malformed cipher is swallowed like the other failures. It
    // must precede the reading of the user's reference.
    LireCryptage(racine.get(), nullptr);
    uint32_t numero = 0;
    RI genre = RI::RessourceInternetAucune;
    // An unreadable reference becomes number 0 with no kind, which falls into the default case
    // below and changes nothing.
    if (!FXmlDonnee->GetNumeroEtGenreJSON(TJSONUtilitaire::GetObjet(racine.get(), cUtilisateur), numero, genre)) {
      numero = 0;
      genre = RI::RessourceInternetAucune;
    }
    QString texte;
    TJSONUtilitaire::GetString(racine.get(), QStringLiteral("IdentifiantCAS"), 1000, texte);
    TypeLoginChiffre login;
    // The login travels as hexadecimal text, read here with a limit of 1000, and is turned into
    // the encrypted login type that the services of the base take.
    login.DepuisChaineHexa(texte);
    const TBaseXiKS& base = *BaseXiKS();
    TTransactionService transaction(*this);
    switch (genre) {
      case RI::RessourceInternetEnseignants:
        ServiceDeBase<IServiceProfesseur>(base)->ModifierIdentifiantCAS(numero, login);
        break;
      case RI::RessourceInternetEtudiants:
        ServiceDeBase<IServiceEleve>(base)->ModifierIdentifiantCAS(numero, login);
        break;
      case RI::RessourceInternetPersonnel:
        ServiceDeBase<IServicePersonnel>(base)->ModifierIdentifiantCAS(numero, login);
        break;
      case RI::RessourceInternetParents:
        ServiceDeBase<IServiceResponsable>(base)->ModifierIdentifiantCAS(numero, login);
        break;
      case RI::RessourceInternetAdministratifs:
        // As in ChargerDroits, the number is that of a copy, so the change goes to its NoOriginal
        // in the users base. That service takes the login in clear, unlike the four others.
        if (BaseXiKS()->XiCopieUtilisateur()->ArticleExiste(numero))
          if (TBaseXiUTI* uti = BaseUtilisateursExtension())
            ServiceDeBase<IServiceUtilisateur>(*uti)->ModifierIdentifiantCAS(
                BaseXiKS()->XiCopieUtilisateur()->Lire(numero).NoOriginal, login.GetValeurEnClair());
        break;
      default: break;
    }
    // Also reached when no case applied; the transaction then ends with nothing in it.
    transaction.Terminer(nullptr);
  } catch (const Exception&) {
    // No answer: a login that cannot be set is left as it was.
  } catch (const std::exception&) {
  }
}

// Writes the user's parameters into a stream and sends it with the request's three numbers. There
// is no try block here, so a failure goes to the caller instead of producing a reply.
void TServiceDuruvOvo::DemandeParametresUtilisateur(int32_t AIdentConnexion, uint32_t ANumeroSession,
                                                    uint32_t AIDSaisie, uint32_t AIdentUtilisateur) {
  ExigerServeurEspacesWeb();
  const Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  {
    // The request and producer objects live in this inner block and are released before the stream
    // is sent; the product description they return is not used.
    const Ptr<TInfosFluxParametresUtilisateur> infos = Nouveau<TInfosFluxParametresUtilisateur>();
    infos->FGenre = 0;
    infos->FNumero = AIdentUtilisateur;
    infos->FGenreBase = TypeGenreBaseDemandee::GBD_BasePubliee;
    const Ptr<TGestionFluxParametresUtilisateur> gestion = Nouveau<TGestionFluxParametresUtilisateur>();
    Ptr<TInfosFlux> produit;
    gestion->Produire(infos.get(), &flux->Flux(), produit);
  }
  // Writing leaves the position at the end of the data; without this rewind the receiver would
  // start reading there and find nothing.
  flux->Flux().SetPosition(0);
  if (TGestionnaireInvocateursMultiples* gestionnaire = BaseXiKS()->GestionnaireInvocateurs())
    if (Ptr<TObjInvocateurMultipleInterface> invocateur =
            gestionnaire->GetInvocateurMultiple<INotifConsultationDuruvOvo>())
      invocateur->InvocateurDe<INotifConsultationDuruvOvo>()->ReponseDemandeParametresUtilisateur(
          AIdentConnexion, ANumeroSession, AIDSaisie, flux.get());
}

// Registers a plain function pointer under the class name; RetirerServiceDuruvOvo takes the entry
// out by that same name.
void EnregistrerServiceDuruvOvo() { EnregistrerFabriqueServiceKS(cClasseServiceDuruvOvo, &FabriquerServiceDuruvOvo); }
void RetirerServiceDuruvOvo() { RetirerFabriqueServiceKS(cClasseServiceDuruvOvo); }

KS_CLASSE_DEFINIE(TServiceDuruvOvo)

}  // namespace ks
