// The web-space entry service over the server's proxy list of a test base:
// the request's refusals with their exact reports and the request numbers
// echoed, the rights loaded per user kind, one transaction per entry (a
// change then an exception leaves nothing, a cancellation commits), the
// connected identity the same after every entry and the administrative
// user's during his, consultation-only users, callers that are no web-space
// server, and the CAS logins.
#include "services/saisiesweb/ServiceDuruvOvo.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/objets/FluxSerialisable.h"
#include "model/objets/TableauIndices.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/saisiesweb/HttpSaisie.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/GenreDisponibilite.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/services/AccesseursServices.h"
#include "services/saisiesweb/HttpSaisieCours.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/SaisiesWebEssai.h"

namespace ks {
namespace service_duruv_ovo_test {

using test::TBaseKSTest;
using SC = TypeHttpSaisieClientLeger;

// The reports sent, with their numbers.
class TAbonneSaisieEssai : public TObjetInterfacable, public virtual INotifSaisieDuruvOvo {
  KS_CLASSE(TAbonneSaisieEssai, TObjetInterfacable)
  KS_INTERFACES(INotifSaisieDuruvOvo)
 public:
  TAbonneSaisieEssai() : TObjetInterfacable(true) {}
  void Saisie(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIdSaisie, const QString& AJSON) override {
    // Reports are added at the end and kept, so a caller can tell from the size whether a call
    // sent one and read it with back(). The braces fill TRapport in the order of its fields.
    Rapports.push_back({AIdentConnexion, ANumeroSession, AIdSaisie, AJSON});
  }
  struct TRapport {
    int32_t Connexion;
    uint32_t Session, Saisie;
    QString JSON;
  };
  std::vector<TRapport> Rapports;
};

using TIdentiteEssai = test::TIdentiteSaisieEssai;

// A handler that does what the test tells it: a subject created, then Lever.
class THttpSaisieEssai : public THttpSaisie {
  KS_CLASSE(THttpSaisieEssai, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override {
    // Counted before anything else, so a call that ends in an exception counts too and a value of
    // 0 proves that the handler was not reached.
    ++Appels;
    Droits = AParametres.DroitsUtilisateur;
    // Taken while the entry is running: the service puts the former context back afterwards, so
    // this is the moment when the entry's own identity can be seen.
    if (Identite) Identite->LireContexteUtilisateurConnecte(Pendant);
    // A null dictionary is the normal case of an entry without files and is recorded as an empty
    // list, which also wipes the names left by the previous call.
    Fichiers = AParametres.DictionnaireFlux ? AParametres.DictionnaireFlux->Cles() : QList<QString>();
    // The subject is created before Lever runs, so an exception from Lever comes after a real
    // change and the row count shows whether the transaction was undone.
    TBaseKSTest::CreerDepuisDefauts(FBaseXi->XiMatiere(), [this](TypeMatiere& m) {
      m.Libelle = QStringLiteral("Web %1").arg(FBaseXi->XiMatiere()->NombreArticles() + ++FMatieres);
    });
    // Written before Lever as well, so the reports of failing entries still carry "fait" and show
    // that the answer object survives the exception.
    TJSONUtilitaire::SetBoolean(AParametres.JSONReponse(), QStringLiteral("fait"), true);
    if (Lever) Lever();
  }
  // What the next calls raise. It stays set from one entry to the next until it is replaced; an
  // empty function or nullptr makes the handler succeed.
  std::function<void()> Lever;
  int32_t Appels = 0;
  // Grows with each call and is not rolled back with the base, so the label of an undone subject
  // is not proposed a second time.
  int32_t FMatieres = 0;
  TypeDroitsUtilisateurHttp Droits;
  IContexteUtilisateurConnecte* Identite = nullptr;
  TypeContexteUtilisateurConnecte Pendant;
  QList<QString> Fichiers;
};

// The service on a test base with one student, one recording handler and one subscriber. Traiter
// sends an entry and checks what must hold whatever the outcome, so the tests compare only the
// report and the base.
struct TStandDuruvOvo {
  Ptr<TIdentiteEssai> Identite = Nouveau<TIdentiteEssai>();
  test::TStandServicesKS S;
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneSaisieEssai> Abonne = Nouveau<TAbonneSaisieEssai>();
  Ptr<THttpSaisieEssai> Saisie;
  // Initialised from the base when the members are built, so it has to stay below S. Tests turn
  // the number into the identifier used in entries with Ident.
  const uint32_t Eleve =
      TBaseKSTest::CreerDepuisDefauts(S.Base->XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Martin"); });

  TStandDuruvOvo() {
    // The same object answers for the connected user and for the user base, so a user created
    // through Identite->UTI is one the service can find when it loads administrative rights.
    TSingletonDictionnaireExtensions::AjouterExtensions<IGestionUtilisateurConnecte>(
        {IGestionUtilisateurConnecte::IID, IGestionBaseUtilisateurs::IID}, Identite.get());
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    S.Base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    Saisie = Nouveau<THttpSaisieEssai>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    Saisie->Identite = Identite.get();
    // Two kinds get a handler, numbers 5 and 6 in the entries. The other valid kinds stay without
    // one on purpose: they give the "Type de saisie non connue !" reports.
    for (SC genre : {SC::HttpSaisieClientLeger_Cours, SC::HttpSaisieClientLeger_InfosPerso})
      Service->Recenser(genre, Saisie);
  }
  ~TStandDuruvOvo() {
    // The forced answer is static and would outlive the stand, so it is set back to "not forced"
    // for the next test. This body runs before the members are destroyed, so the identity still
    // exists when its extension is withdrawn.
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::nullopt);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
  }
  QString Ident(TXiClientServeur_* AXi, uint32_t ANumero) { return QString::number(AXi->IdentDepuisNumero(ANumero)); }
  // An entry of kind ASaisie from space AEspace by user {"G": AGenre, "N": AN}.
  static QString Entree(int ASaisie, int AEspace, int AGenre, const QString& AN, const QString& AEnPlus = {}) {
    // The two texts are given in one arg call, which replaces %4 and %5 in a single pass, so a
    // percent sign inside the identifier is not taken for a place marker. AEnPlus lands inside
    // "InfosSaisie" right after the user and must start with a comma when it is not empty.
    return QStringLiteral(R"({"_Signature_":{"Onglet":3},"InfosSaisie":{"Saisie":%1,"Espace":%2,)"
                          R"("Utilisateur":{"G":%3,"N":"%4"}%5},"donnees":{}})")
        .arg(ASaisie)
        .arg(AEspace)
        .arg(AGenre)
        .arg(AN, AEnPlus);
  }
  // Space 1 with user kind 2 is the pair the service accepts for a student; the same user from
  // space 0 is refused.
  QString EntreeEleve(int ASaisie = 5) { return Entree(ASaisie, 1, 2, Ident(S.Base->XiEleve(), Eleve)); }
  // The report of one entry, the identity checked unchanged after it.
  QString Traiter(const QString& AJSON) {
    const TypeContexteUtilisateurConnecte avant = Identite->Contexte;
    const std::size_t n = Abonne->Rapports.size();
    // The numbers are chosen to show a lost sign or width: the connection is negative, and
    // 4000000000 does not fit in a signed 32-bit integer, whose largest value is 2147483647.
    Service->TraiterSaisiesNet(-3, 77, 4000000000u, AJSON, nullptr);
    EXPECT_EQ(Identite->Contexte, avant);
    // A cipher belongs to a single entry. One left behind after the call would be applied to the
    // next entry, so this is checked for refused entries as well.
    EXPECT_EQ(Service->XmlDonnee()->Cryptage(), nullptr);
    // Without a new report back() would return the previous one, or be called on an empty vector.
    // The failure is recorded and an empty text returned, which then differs from the report the
    // caller expects.
    if (Abonne->Rapports.size() != n + 1) {
      ADD_FAILURE() << "no report for " << AJSON.toStdString();
      return QString();
    }
    const auto& r = Abonne->Rapports.back();
    EXPECT_EQ(r.Connexion, -3);
    EXPECT_EQ(r.Session, 77u);
    EXPECT_EQ(r.Saisie, 4000000000u);
    return r.JSON;
  }
  int32_t Matieres() { return int32_t(S.Base->XiMatiere()->NombreArticles()); }
};

// The expected report of an entry stopped by a critical error before the handler wrote an answer.
// In these tests G is 1 for the service's and the handlers' own checks, 0 for a general exception
// and 2 for an identifier that does not decipher. The text is inserted as it is, without JSON
// escaping.
QString Critique(int AGenre, const QString& ATexte) {
  return QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true,"Erreur_Critique":{"G":%1,"L":"%2"}})")
      .arg(AGenre)
      .arg(ATexte);
}

TEST(ServiceDuruvOvo, RequetesRefusees) {
  TStandDuruvOvo s;
  const QString eleve = s.Ident(s.S.Base->XiEleve(), s.Eleve);
  // A hundred nested arrays form valid JSON, yet the expected report is the one for unreadable
  // text: the depth is limited when the entry is read.
  const QString profondeur = QString(100, QLatin1Char('[')) + QString(100, QLatin1Char(']'));
  // The rows follow the entry from the outside in: root, signature, entry data, kind, space,
  // handler, user kind, user, cipher. Kinds 14 and -1 lie outside the range and "5" is a text
  // instead of a number, so all three read as no kind; kinds 8 and 1 are valid but have no handler
  // here, hence another message.
  const struct {
    QString Entree;
    QString Rapport;
  } cas[] = {
      {QStringLiteral("pas du JSON"), Critique(1, QStringLiteral("JSONRacineParametres non trouvé"))},
      {QStringLiteral("[1]"), Critique(1, QStringLiteral("JSONRacineParametres non trouvé"))},
      {QStringLiteral(R"({"a":)") + profondeur + QStringLiteral("}"),
       Critique(1, QStringLiteral("JSONRacineParametres non trouvé"))},
      {QStringLiteral("{}"), Critique(1, QStringLiteral("Noeud C_Xml_Signature non trouvé"))},
      {QStringLiteral(R"({"_Signature_":1,"InfosSaisie":{}})"),
       Critique(1, QStringLiteral("Noeud C_Xml_Signature non trouvé"))},
      {QStringLiteral(R"({"_Signature_":{}})"), Critique(1, QStringLiteral("Noeud C_InfosSaisie_Racine non trouvé"))},
      {QStringLiteral(R"({"_Signature_":{},"InfosSaisie":{"Espace":1}})"),
       Critique(1, QStringLiteral("Type de saisie non renseigné !"))},
      {TStandDuruvOvo::Entree(14, 1, 2, eleve), Critique(1, QStringLiteral("Type de saisie non renseigné !"))},
      {TStandDuruvOvo::Entree(-1, 1, 2, eleve), Critique(1, QStringLiteral("Type de saisie non renseigné !"))},
      {QStringLiteral(R"({"_Signature_":{},"InfosSaisie":{"Saisie":"5","Espace":1}})"),
       Critique(1, QStringLiteral("Type de saisie non renseigné !"))},
      {TStandDuruvOvo::Entree(5, 14, 2, eleve), Critique(1, QStringLiteral("Genre Espace de saisie non renseigné !"))},
      {TStandDuruvOvo::Entree(8, 1, 2, eleve), Critique(1, QStringLiteral("Type de saisie non connue !"))},
      {TStandDuruvOvo::Entree(1, 1, 2, eleve), Critique(1, QStringLiteral("Type de saisie non connue !"))},
      {TStandDuruvOvo::Entree(5, 0, 2, eleve), Critique(1, QStringLiteral("GenreUtilisateur incorrect !"))},
      {TStandDuruvOvo::Entree(5, 2, 9, eleve), Critique(1, QStringLiteral("Utilisateur incorrect !"))},
      {TStandDuruvOvo::Entree(5, 1, 2, QStringLiteral("999999")),
       Critique(1, QStringLiteral("Utilisateur incorrect !"))},
      {TStandDuruvOvo::Entree(5, 1, 2, eleve, QStringLiteral(R"(,"Cryptage":{"Alea":"x","Cle":"zz"})")),
       Critique(0, QStringLiteral("Valeur héxadécimale incorrecte"))},
      {TStandDuruvOvo::Entree(5, 1, 2, QStringLiteral("ABCDEFGHIJKL"),
                              QStringLiteral(R"(,"Cryptage":{"Alea":"x","Cle":"0123456789ABCDEF0123456789ABCDEF"})")),
       Critique(2, QStringLiteral("DeChiffrementIdent"))},
  };
  const int32_t matieres = s.Matieres();
  for (const auto& c : cas) EXPECT_EQ(s.Traiter(c.Entree), c.Rapport) << c.Entree.toStdString();
  // Checked once after the whole table: none of the refused entries got as far as the handler, so
  // the subject count below cannot have moved either.
  EXPECT_EQ(s.Saisie->Appels, 0);
  EXPECT_EQ(s.Matieres(), matieres);
}

TEST(ServiceDuruvOvo, SignatureEtUneTransactionParSaisie) {
  TStandDuruvOvo s;
  const int32_t matieres = s.Matieres();
  // A student's entry runs with the initial rights; "Onglet" 40 is kept as 0.
  EXPECT_EQ(s.Traiter(s.EntreeEleve()), QStringLiteral(R"({"Reponse":{"fait":true}})"));
  // The handler created one subject and the entry succeeded, so the change was committed. This is
  // the reference for the counts that follow.
  EXPECT_EQ(s.Matieres(), matieres + 1);
  TypeDroitsUtilisateurHttp init;
  init.Init();
  EXPECT_EQ(s.Saisie->Droits, init);

  // A change, then an exception: the base as it was.
  s.Saisie->Lever = [] { EErreurSaisieHttp::Declencher(QStringLiteral("refus")); };
  // A refusal raised by the handler gives "Erreur_Saisie" alone, while a general exception adds
  // "Erreur_Critique" with its text. The "fait" written before the exception remains: the rollback
  // concerns the base, not the answer.
  EXPECT_EQ(s.Traiter(s.EntreeEleve()), QStringLiteral(R"({"Reponse":{"fait":true},"Erreur_Saisie":true})"));
  EXPECT_EQ(s.Matieres(), matieres + 1);
  s.Saisie->Lever = [] { throw Exception(QStringLiteral("panne")); };
  EXPECT_EQ(s.Traiter(s.EntreeEleve()),
            QStringLiteral(R"({"Reponse":{"fait":true},"Erreur_Saisie":true,"Erreur_Critique":{"G":0,"L":"panne"}})"));
  EXPECT_EQ(s.Matieres(), matieres + 1);
  // A cancellation commits, with an empty "Messages_Erreur".
  s.Saisie->Lever = [] { EAnnulationSaisieHttp::Declencher(QStringLiteral("stop")); };
  EXPECT_EQ(s.Traiter(s.EntreeEleve()), QStringLiteral(R"({"Reponse":{"fait":true},"Messages_Erreur":[]})"));
  // Four entries each created a subject, and two stay: the one of the plain success and the one of
  // the cancellation. The refusal and the general exception took theirs back.
  EXPECT_EQ(s.Matieres(), matieres + 2);
}

// Through a client's proxy: the call and its files travel as bytes, the
// list's envelope runs it; a hostile text or a failing handler leaves the
// base as it was, and the report still goes back.
TEST(ServiceDuruvOvo, ParLeProxyDUnClient) {
  TStandDuruvOvo s;
  // The remote form of the same service: calls through it are serialised and carried out on the
  // server side, where the stand's handler and subscriber receive them.
  const Ptr<IServiceDuruvOvo> distant = s.S.Distant<IServiceDuruvOvo>();
  const Ptr<TDictionnaireFlux> fichiers = Nouveau<TDictionnaireFlux>();
  // The name is what the handler records, so an empty stream is enough to show that the dictionary
  // made the journey.
  fichiers->Ajouter(QStringLiteral("programme.pdf"), Nouveau<TFluxSerialisable>());
  const int32_t matieres = s.Matieres();
  // Used in place of Traiter, which calls the service object directly. It reads the last report
  // received, so it relies on each call having sent one, as the entry number checks in part.
  const auto envoyer = [&](const QString& AJSON) {
    distant->TraiterSaisiesNet(-3, 77, 4000000000u, AJSON, fichiers.get());
    EXPECT_EQ(s.Abonne->Rapports.back().Saisie, 4000000000u);
    return s.Abonne->Rapports.back().JSON;
  };
  EXPECT_EQ(envoyer(QStringLiteral("{\"_Signature_\":")),
            Critique(1, QStringLiteral("JSONRacineParametres non trouvé")));
  s.Saisie->Lever = [] { throw Exception(QStringLiteral("panne")); };
  EXPECT_EQ(envoyer(s.EntreeEleve()),
            QStringLiteral(R"({"Reponse":{"fait":true},"Erreur_Saisie":true,"Erreur_Critique":{"G":0,"L":"panne"}})"));
  // The handler saw the file although the entry then failed: the files arrive before it is run,
  // and the list was recorded ahead of the exception.
  EXPECT_EQ(s.Saisie->Fichiers, QList<QString>{QStringLiteral("programme.pdf")});
  EXPECT_EQ(s.Matieres(), matieres);
  s.Saisie->Lever = nullptr;
  EXPECT_EQ(envoyer(s.EntreeEleve()), QStringLiteral(R"({"Reponse":{"fait":true}})"));
  // Of the three calls, the first had unreadable text and the second was rolled back, which leaves
  // the subject of the last one.
  EXPECT_EQ(s.Matieres(), matieres + 1);
}

TEST(ServiceDuruvOvo, DroitsParGenreDUtilisateur) {
  TStandDuruvOvo s;
  TBaseXiKS& b = *s.S.Base;
  // No authorisation profile is given to this teacher. He is found as a user, so the refusal comes
  // from the next step, the loading of his rights.
  const uint32_t sansProfil = TBaseKSTest::CreerDepuisDefauts(b.XiRessource(), [](TypeRessource& r) {
    r.Genre = TypeGenreRessource::Professeur;
    r.Nom = QStringLiteral("Sans profil");
  });
  EXPECT_EQ(s.Traiter(TStandDuruvOvo::Entree(5, 0, 0, s.Ident(b.XiRessource(), sansProfil))),
            Critique(1, QStringLiteral("Erreur chargement droits Professeur")));

  // Administrative users: a group of consultation, a group copy deleted, a user copy absent.
  TIdentiteEssai& id = *s.Identite;
  // Makes a group in the user base with the authorisation kind asked. The rights are the same full
  // set in both cases, so a difference in behaviour between the groups can come only from AGenre.
  const auto groupe = [&](uint8_t AGenre) {
    TypeGroupeUtilisateurs g{};
    // The name counts the groups already present, so that the two groups made here do not share
    // one.
    g.Nom = QStringLiteral("G%1").arg(id.UTI->Groupes()->NombreArticles());
    g.Autorisations = AGenre;
    TypeEnsembleDroits droits = TousLesDroits();
    droits.Ajouter(Droit::FormatDroitsActuel);
    g.Droits = EnsembleDroitsVersOctets(droits);
    return id.UTI->Groupes()->CreerArticle(g);
  };
  TypeUtilisateur u{};
  u.Nom = QStringLiteral("Secrétaire");
  const uint32_t utilisateur = id.UTI->Utilisateurs()->CreerArticle(u);
  // The base works on copies of the groups and users of the user base. An entry names a user copy,
  // which leads to a group copy and to its rights, so both levels have to exist.
  const uint32_t consultation = s.S.CopieGroupe(groupe(GA_Consult));
  const uint32_t modification = s.S.CopieGroupe(groupe(GA_Modif));
  // Two copies of one user, each under another group copy: the same person is consultation-only
  // through the first and may modify through the second.
  const uint32_t copieConsult = s.S.CopieUtilisateur(utilisateur, consultation);
  const uint32_t copieModif = s.S.CopieUtilisateur(utilisateur, modification);
  const auto entree = [&](int ASaisie, uint32_t ACopie) {
    return TStandDuruvOvo::Entree(ASaisie, 7, 6, s.Ident(b.XiCopieUtilisateur(), ACopie));
  };
  // Inside the entry the identity is the user's alone; after it, the old one.
  EXPECT_EQ(s.Traiter(entree(5, copieModif)), QStringLiteral(R"({"Reponse":{"fait":true}})"));
  // The fields not set here keep their default values, so the comparison also proves that nothing
  // of the former context is mixed into the one the handler sees. The identifier is that of the
  // user in the user base, not that of his copy.
  TypeContexteUtilisateurConnecte attendu;
  attendu.Statut = TypeStatutConnexion::AutoriseModif;
  attendu.IdentUtilisateur = id.UTI->Utilisateurs()->IdentDepuisNumero(utilisateur);
  EXPECT_EQ(s.Saisie->Pendant, attendu);
  EXPECT_FALSE(s.Saisie->Droits.ModeConsultation);

  // Consultation only: refused before the handler, but for his own details.
  const int32_t appels = s.Saisie->Appels;
  // Refused without a critical error and without a message, unlike rights that cannot be loaded.
  // The call count below shows that the refusal comes before the handler.
  EXPECT_EQ(s.Traiter(entree(5, copieConsult)), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  EXPECT_EQ(s.Saisie->Appels, appels);
  // Kind 6, the personal details, is let through for the same user. The handler still receives
  // ModeConsultation as true and can restrict itself.
  EXPECT_EQ(s.Traiter(entree(6, copieConsult)), QStringLiteral(R"({"Reponse":{"fait":true}})"));
  EXPECT_TRUE(s.Saisie->Droits.ModeConsultation);

  // The user copy is still there and still names the deleted group, so the user is found and the
  // loading of his rights is what fails. An unknown user copy, in the next check, is refused one
  // step earlier and with another text.
  b.XiCopieGroupeUtilisateur()->SupprimerArticle(modification);
  EXPECT_EQ(s.Traiter(entree(5, copieModif)), Critique(1, QStringLiteral("Erreur chargement droits administratif")));
  EXPECT_EQ(s.Traiter(TStandDuruvOvo::Entree(5, 7, 6, QStringLiteral("999999"))),
            Critique(1, QStringLiteral("Utilisateur incorrect !")));
}

TEST(ServiceDuruvOvo, SeulUnServeurDEspacesWebEstServi) {
  TStandDuruvOvo s;
  // Reverses what the stand's constructor forced, so the three entry points see a caller that is
  // no web-space server.
  TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(false);
  const int32_t matieres = s.Matieres();
  // Here a refusal is an exception to the caller and not a report: there is no web-space server to
  // send one to. The empty list of reports below confirms it.
  EXPECT_NE(test::ClasseLevee([&] { s.Service->TraiterSaisiesNet(1, 2, 3, s.EntreeEleve(), nullptr); }), QString());
  EXPECT_NE(test::ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(QStringLiteral("{}")); }), QString());
  EXPECT_NE(test::ClasseLevee([&] { s.Service->DemandeParametresUtilisateur(1, 2, 3, 4); }), QString());
  EXPECT_TRUE(s.Abonne->Rapports.empty());
  EXPECT_EQ(s.Saisie->Appels, 0);
  EXPECT_EQ(s.Matieres(), matieres);
  // Nobody registered as the server: the connection's kind is unknown, refused too.
  TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::nullopt);
  // With nothing forced the service looks at the real connection. There is none in this test, and
  // the answer has to be a refusal rather than a benefit of the doubt.
  EXPECT_FALSE(TServiceDuruvOvo::AppelantServeurEspacesWeb());
}

TEST(ServiceDuruvOvo, IdentifiantCASDUnEleve) {
  TStandDuruvOvo s;
  TypeLoginChiffre login;
  // The login travels in its enciphered form, written in hexadecimal in the JSON, whereas the
  // search below takes the plain text.
  login.SetValeurEnClair(QStringLiteral("lea.martin"));
  const QString json = QStringLiteral(R"({"Utilisateur":{"G":2,"N":"%1"},"IdentifiantCAS":"%2"})")
                           .arg(s.Ident(s.S.Base->XiEleve(), s.Eleve), login.EnChaineHexa());
  const TRequetesEleves& requetes = *s.S.Base->Requetes().Eleves;
  // The search answers 0 when no student has the login. Checking this first makes the later match
  // a result of the call.
  EXPECT_EQ(requetes.ChercherEleveParIdentifiantCAS(QStringLiteral("lea.martin")), 0u);
  s.Service->ModifierIdentifiantCAS(json);
  EXPECT_EQ(requetes.ChercherEleveParIdentifiantCAS(QStringLiteral("lea.martin")), s.Eleve);
  // What does not read changes nothing and raises nothing.
  for (const char* mauvais : {"pas du JSON", R"({"Utilisateur":{"G":2,"N":"1"},"IdentifiantCAS":"zz"})",
                              R"({"Utilisateur":{"G":0,"N":"999"},"IdentifiantCAS":""})"})
    EXPECT_NO_THROW(s.Service->ModifierIdentifiantCAS(QString::fromUtf8(mauvais)));
  // The three unreadable requests cover text that is no JSON, a login that is no hexadecimal, and
  // a user who does not exist. The login stored before them must still be there.
  EXPECT_EQ(requetes.ChercherEleveParIdentifiantCAS(QStringLiteral("lea.martin")), s.Eleve);
  // This call reads its JSON through the same XmlDonnee as the entries, so it too must leave no
  // cipher behind.
  EXPECT_EQ(s.Service->XmlDonnee()->Cryptage(), nullptr);
}

// The other kinds through the base's services: a teacher, a staff member, a
// parent; each login found on its row afterwards, none on the others.
TEST(ServiceDuruvOvo, IdentifiantCASParGenre) {
  TStandDuruvOvo s;
  TBaseXiKS& b = *s.S.Base;
  const uint32_t professeur = TBaseKSTest::CreerDepuisDefauts(b.XiRessource(), [](TypeRessource& r) {
    r.Genre = TypeGenreRessource::Professeur;
    r.Nom = QStringLiteral("Bernard");
  });
  const uint32_t personnel =
      TBaseKSTest::CreerDepuisDefauts(b.XiPersonnel(), [](TypePersonnel& p) { p.Nom = QStringLiteral("Durand"); });
  const uint32_t responsable =
      TBaseKSTest::CreerDepuisDefauts(b.XiResponsable(), [](TypeResponsable& r) { r.Nom = QStringLiteral("Petit"); });
  const TRequetesKS& r = b.Requetes();
  // One row per user kind: the "G" number of the request, the table that turns the row number into
  // an identifier, the row, and the search that must find it. The searches keep a reference to the
  // requests object, which lives as long as the base.
  const struct {
    int Genre;
    TXiClientServeur_* Table;
    uint32_t Numero;
    std::function<uint32_t(const QString&)> Chercher;
  } cas[] = {
      {0, b.XiRessource(), professeur, [&](const QString& t) { return r.Professeurs->ChercherProfesseurParIdentifiantCAS(t); }},
      {8, b.XiPersonnel(), personnel, [&](const QString& t) { return r.Personnel->ChercherPersonnelParIdentifiantCAS(t); }},
      {18, b.XiResponsable(), responsable,
       [&](const QString& t) { return r.Responsable->ChercherResponsableParIdentifiantCAS(t); }},
  };
  for (const auto& c : cas) {
    // The kind is part of the login ("cas.0", "cas.8", "cas.18"), so a login written to the wrong
    // table could not be mistaken for the expected one.
    const QString texte = QStringLiteral("cas.%1").arg(c.Genre);
    TypeLoginChiffre login;
    login.SetValeurEnClair(texte);
    s.Service->ModifierIdentifiantCAS(QStringLiteral(R"({"Utilisateur":{"G":%1,"N":"%2"},"IdentifiantCAS":"%3"})")
                                          .arg(c.Genre)
                                          .arg(s.Ident(c.Table, c.Numero), login.EnChaineHexa()));
    EXPECT_EQ(c.Chercher(texte), c.Numero) << c.Genre;
  }
  // The teacher's login must not be found among the students: a kind sends the login to its own
  // table.
  EXPECT_EQ(r.Eleves->ChercherEleveParIdentifiantCAS(QStringLiteral("cas.0")), 0u);
}


// --- the course entries and the withdrawal of room requests -----------------------------

TypeDomaine Semaines(const char* ATexte) {
  // Builds a week set from its text form, such as "[1..10]" for weeks 1 to 10.
  TypeDomaine d;
  d.FromString(QString::fromLatin1(ATexte));
  return d;
}

// The course handler, the text of its last refusal kept (the report carries
// only its message kinds).
class THttpSaisieCoursTemoin : public THttpSaisieCours {
  KS_CLASSE(THttpSaisieCoursTemoin, THttpSaisieCours)
 public:
  using THttpSaisieCours::THttpSaisieCours;
  void Saisie(TParametresHttpSaisie& AParametres) override {
    // Cleared at the start of each call, so after a success the text is empty and a refusal of an
    // earlier entry cannot be read as the current one. An entry refused before the handler leaves
    // it unchanged.
    Refus.clear();
    try {
      THttpSaisieCours::Saisie(AParametres);
    } catch (const Exception& e) {
      Refus = e.Message();
      // The bare throw passes on the same exception object with its real type. The service picks
      // the report from that type, so throwing a copy made from the Exception reference would
      // change the report.
      throw;
    }
  }
  QString Refus;
};

// The stand with the real course handlers, an administrative user of a
// group with every right (or none), a teacher and a placed course he teaches.
struct TStandCoursWeb : TStandDuruvOvo {
  TBaseXiKS& B = *S.Base;
  // Copie and CopieSansDroit are the copies of two different users, one with the full rights and
  // one with none. Both teachers share a profile, but only Prof is linked to Cours.
  uint32_t Utilisateur = 0, Copie = 0, CopieSansDroit = 0, Prof = 0, Prof2 = 0, Cours = 0;
  Ptr<THttpSaisieCoursTemoin> SaisieCours;

  TStandCoursWeb() {
    SaisieCours = Nouveau<THttpSaisieCoursTemoin>(&B, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    // Registered after the base class has put its recording handler on the same kind, so course
    // entries now reach the real one.
    Service->Recenser(SC::HttpSaisieClientLeger_Cours, SaisieCours);
    Service->Recenser(SC::HttpSaisieClientLeger_ReservationDeSalle,
                      Nouveau<THttpSaisiesReservationDeSalle>(&B, Service->GestionnaireUtilitaires(),
                                                              Service->XmlDonnee()));
    // Both groups may modify, so neither user is stopped as consultation-only. What separates them
    // is the set of rights, which lets the tests reach the checks made inside the handlers.
    const auto groupe = [&](bool ATous) {
      TypeGroupeUtilisateurs g{};
      g.Nom = QStringLiteral("G%1").arg(Identite->UTI->Groupes()->NombreArticles());
      g.Autorisations = GA_Modif;
      TypeEnsembleDroits droits = ATous ? TousLesDroits() : TypeEnsembleDroits();
      // Added to the empty set as well: it marks the format of the rights, so the group without
      // rights is still read in the current format.
      droits.Ajouter(Droit::FormatDroitsActuel);
      g.Droits = EnsembleDroitsVersOctets(droits);
      return S.CopieGroupe(Identite->UTI->Groupes()->CreerArticle(g));
    };
    TypeUtilisateur u{};
    u.Nom = QStringLiteral("Secrétaire");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("secretaire"));
    Utilisateur = Identite->UTI->Utilisateurs()->CreerArticle(u);
    Copie = S.CopieUtilisateur(Utilisateur, groupe(true));
    // The services see the user the entry service connects.
    S.Base.Gestion->ConnecterAvecProfil(Utilisateur, GA_Modif, TousLesDroits());
    TypeUtilisateur v{};
    // A second user rather than a second copy of the first, so that requests and ownership can be
    // told apart between the two.
    v.Nom = QStringLiteral("Stagiaire");
    v.LoginUtilisateur.SetValeurEnClair(QStringLiteral("stagiaire"));
    CopieSansDroit = S.CopieUtilisateur(Identite->UTI->Utilisateurs()->CreerArticle(v), groupe(false));
    const uint32_t profil =
        TBaseKSTest::CreerDepuisDefauts(B.XiAutorisationProfesseur(), [](TypeAutorisationProfesseur& a) {
          a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
          a.Libelle = QStringLiteral("Web");
          // The section is first emptied, so the four rights set below are the whole of what the
          // teachers get for courses, whatever the default row contains.
          a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda] = TypeRubriqueAutorisationProfesseur{};
          TypeAutorisationProfesseurCours& c = a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda].Cours;
          c.AutoriserModificationCours = true;
          c.AutoriserSuppressionCours = true;
          c.AutoriserCreationCours = true;
          c.AutoriserDemandeSalle = true;
        });
    // The loop goes over the addresses of the two members so that it can store the new numbers in
    // them. The teachers differ in name alone.
    for (uint32_t* prof : {&Prof, &Prof2}) {
      TypeRessource r;
      B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
      r.Nom = prof == &Prof ? QStringLiteral("P") : QStringLiteral("Q");
      r.NumeroAutorisation = profil;
      *prof = B.XiRessource()->CreerArticle(r);
    }
    // Comes last because the course is linked to Prof, whose number is set in the loop above.
    Cours = NouveauCours(Semaines("[1..10]"));
  }
  // The same entry from the teachers' space by teacher AProf.
  QString DuProf(QString AEntree, uint32_t AProf) {
    // Exchanges the exact text that Entree writes for the space and the user. It works on entries
    // made for Copie; for another user the text is not found and the entry comes back unchanged. A
    // change in the layout of Entree has to be repeated here.
    return AEntree.replace(QStringLiteral(R"("Espace":7,"Utilisateur":{"G":6,"N":"%1"})")
                               .arg(Ident(B.XiCopieUtilisateur(), Copie)),
                           QStringLiteral(R"("Espace":0,"Utilisateur":{"G":0,"N":"%1"})")
                               .arg(Ident(B.XiRessource(), AProf)));
  }
  // A placed course of Prof on the weeks given, at places 3 and 4, with a subject of its own. The
  // link carries the same weeks as the course, so the teacher takes part in it for its whole
  // duration.
  uint32_t NouveauCours(const TypeDomaine& ADomaine) {
    const uint32_t matiere = TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = QStringLiteral("M%1").arg(B.XiMatiere()->NombreArticles());
    });
    const uint32_t cours = TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = matiere;
      c.Duree = 2;
      c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
      c.Etat = TypeEtatCours::Pose;
      c.Place = 3;
      c.DomaineCours = ADomaine;
      c.DomainePotentiel = ADomaine;
      c.NombreSemaines = ADomaine.NombreSemaines();
    });
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = cours;
      l.NumeroRessource = Prof;
      l.NumeroOrdre = 1;
      l.DomaineRelation = ADomaine;
    });
    return cours;
  }
  QString RefCours(uint32_t ACours) { return QStringLiteral(R"({"N":"%1"})").arg(Ident(B.XiCours(), ACours)); }
  // A resource of kind AGenre.
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    // A room resource stands for one room; the other kinds carry 0.
    r.NombreSalles = AGenre == TypeGenreRessource::Salle ? 1 : 0;
    return B.XiRessource()->CreerArticle(r);
  }
  // A placed course of the resources at APlace on the weeks 1 to 10.
  uint32_t CoursDe(std::initializer_list<uint32_t> ARessources, int32_t APlace, int32_t ADuree = 2) {
    const uint32_t cours = TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      // Takes the subject of the stand's main course, so the subject count that Places writes out
      // is not changed by the extra courses.
      c.NumeroMatiere = B.XiCours()->Lire(Cours).NumeroMatiere;
      c.Duree = ADuree;
      c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
      c.Etat = TypeEtatCours::Pose;
      c.Place = APlace;
      c.DomaineCours = Semaines("[1..10]");
      c.DomainePotentiel = c.DomaineCours;
      c.NombreSemaines = 10;
    });
    // Numbers the links from 1 in the order of the list, as the main course does for its single
    // teacher.
    int32_t ordre = 0;
    for (const uint32_t r : ARessources)
      TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = cours;
        l.NumeroRessource = r;
        l.NumeroOrdre = ++ordre;
        l.DomaineRelation = Semaines("[1..10]");
      });
    return cours;
  }
  // A kinded reference.
  QString Ref(int AGenre, uint32_t ARessource) {
    // The kind is given by the caller and not read from the row, so a test can also write a
    // reference whose kind does not match. The matching numbers used here are 0 for a teacher, 1
    // for a class and 3 for a room.
    return QStringLiteral(R"({"G":%1,"N":"%2"})").arg(AGenre).arg(Ident(B.XiRessource(), ARessource));
  }
  // The course named by a report's answer; 0 for none.
  uint32_t Repondu(const QString& ARapport) {
    const std::unique_ptr<TJSONValeur> j = TJSONUtilitaire::Parse(ARapport);
    QString ident;
    TJSONUtilitaire::GetString(TJSONUtilitaire::GetObjet(TJSONUtilitaire::GetObjet(j.get(), QStringLiteral("Reponse")),
                                                         QStringLiteral("Cours")),
                               QStringLiteral("N"), ident);
    // The report holds an identifier, which is turned back into a row number. An answer without a
    // course leaves the text empty and gives 0, which no check takes for a course.
    return ident.isEmpty() ? 0 : B.XiCours()->NumeroDepuisIdent(ident.toUInt());
  }
  // Each course's place, duration, state, weeks and resources.
  QString Places() {
    // Writes each course numbered 1 to 399 as number:place+duration:state:weeks:subject:resources.
    // The main course of the stand has "3+2" after its number, place 3 for 2 places. Comparing the
    // text before and after an entry shows a course that was moved, split, created or given other
    // resources.
    QStringList l;
    for (uint32_t n = 1; n < 400; ++n) {
      if (!B.XiCours()->ArticleExiste(n)) continue;
      const TypeCours& c = B.XiCours()->Lire(n);
      QStringList r;
      for (const uint32_t lien : B.XiRelationCours()->IdentsParCours(n))
        r << QString::number(B.XiRelationCours()->Lire(lien).NumeroRessource);
      l << QStringLiteral("%1:%2+%3:%4:%5:%6:%7")
               .arg(n)
               .arg(c.Place)
               .arg(c.Duree)
               .arg(int(c.Etat))
               .arg(c.DomaineCours.Valeur())
               .arg(c.NumeroMatiere)
               .arg(r.join(','));
    }
    // The counts of subjects and requests are added so that a refused creation which left its new
    // subject behind, or a stray request, is noticed even when the courses are as before.
    return l.join(' ') + QStringLiteral(" M%1 D%2").arg(B.XiMatiere()->NombreArticles()).arg(
                             B.XiDemandeReservation()->NombreArticles());
  }
  // A course entry of kind AGenre on the course from the office's space, with the pairs ADonnees.
  QString EntreeCours(int AGenre, const QString& ADonnees, uint32_t ACopie = 0, uint32_t ACours = 0) {
    // The kind and the weeks 1 to 10 are put in place of the empty "donnees". ADonnees is empty or
    // starts with a comma. A 0 for ACopie or ACours means the stand's own user or course, so a
    // caller naming only a course passes 0 first.
    QString e = Entree(5, 7, 6, Ident(B.XiCopieUtilisateur(), ACopie ? ACopie : Copie));
    return e.replace(QStringLiteral(R"("donnees":{})"),
                     QStringLiteral(R"("donnees":{"genreSaisie":%1,"domaine":{"_T":8,"V":"[1..10]"},"cours":%2%3})")
                         .arg(AGenre)
                         .arg(RefCours(ACours ? ACours : Cours), ADonnees));
  }
  // A move of the course to APlace for ADuree places.
  QString Deplacement(int32_t APlace, int32_t ADuree, uint32_t ACours = 0) {
    // Kind 7 with the new first place and the new number of places. Whether it ends as a change of
    // duration, a new placement or both is decided by the handler from the course's present
    // values.
    return EntreeCours(7,
                       QStringLiteral(R"(,"domaineAffichage":{"_T":8,"V":"[1..10]"},"place":%1,"duree":%2)")
                           .arg(APlace)
                           .arg(ADuree),
                       0, ACours);
  }
  QString ReponseCours(uint32_t ACours) {
    return QStringLiteral(R"({"Reponse":{"Cours":{"N":"%1"}}})").arg(Ident(B.XiCours(), ACours));
  }
  // The course rows with their memo, state and weeks.
  QString EtatCours() {
    // Complements Places, which leaves out the memo: this text has the memo, state and weeks of
    // the courses numbered 1 to 199, but neither their place nor their resources.
    QStringList l;
    for (uint32_t n = 1; n < 200; ++n) {
      if (!B.XiCours()->ArticleExiste(n)) continue;
      const TypeCours& c = B.XiCours()->Lire(n);
      l << QStringLiteral("%1:%2:%3:%4").arg(n).arg(int(c.Etat)).arg(c.Memo).arg(c.DomaineCours.Valeur());
    }
    return l.join(' ');
  }
};

// The report of a refusal that carries a message kind and no critical error. In these tests 1
// means a missing right and 4 a course that cannot be used as asked, being occupied or not taught
// by the teacher. The wording is not in the report, which is why the handler above keeps it.
QString Refus(int AGenreMessage) {
  return QStringLiteral(R"({"Reponse":{},"Messages_Erreur":[{"G":%1}],"Erreur_Saisie":true})").arg(AGenreMessage);
}

TEST(ServiceDuruvOvo, SaisiesCoursRefuseesLaissentLaBase) {
  TStandCoursWeb s;
  auto* temps = dynamic_cast<test::TParametresTempsKSTest*>(s.B.ParametresTemps());
  ASSERT_NE(temps, nullptr);
  // Weeks 1 to 10 are the whole domain of the entries below. Once the locked weeks are taken out
  // nothing is left to work on, which gives the "Domaine de traitement du cours vide !" report.
  temps->FDomaineVerrouillage = Semaines("[1..10]");
  const QString avant = s.EtatCours();
  QString sansDomaine = s.EntreeCours(0, {});
  // Removes the domain with its trailing comma, so the entry stays valid JSON and the refusal is
  // about the missing field.
  sansDomaine.replace(QStringLiteral(R"("domaine":{"_T":8,"V":"[1..10]"},)"), QString());
  QString autreCours = s.EntreeCours(2, QStringLiteral(R"(,"memo":"x")"));
  autreCours.replace(s.RefCours(s.Cours), QStringLiteral(R"({"N":"999999"})"));
  // Kinds 12 and -1 are outside the course operations and are refused without a text in the
  // report. An absent domain is a JSON error, whereas a domain that is present but wholly locked
  // is an empty one.
  const struct {
    QString Entree, Rapport;
  } cas[] = {
      {s.EntreeCours(12, {}), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})")},
      {s.EntreeCours(-1, {}), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})")},
      {sansDomaine, Critique(1, QStringLiteral("Erreur JSON"))},
      {s.EntreeCours(0, {}), Critique(1, QStringLiteral("Domaine de traitement du cours vide !"))},
  };
  for (const auto& c : cas) EXPECT_EQ(s.Traiter(c.Entree), c.Rapport) << c.Entree.toStdString();
  // Now weeks 6 to 10 remain open, so the entries get past the domain check and meet the later
  // ones. The origin weeks 2 to 4 are inside the lock and still come out empty.
  temps->FDomaineVerrouillage = Semaines("[1..5]");
  QString origineVerrouillee = s.EntreeCours(2, QStringLiteral(R"(,"domaineOrigine":{"_T":8,"V":"[2..4]"},"memo":"x")"));
  // The user without rights gets message kind 1 for deletion, locking, memo and cancellation. The
  // entries of the user with full rights fail on their content instead: an unknown course, a lock
  // state left out, or a request that does not exist.
  const struct {
    QString Entree, Rapport;
  } cas2[] = {
      {origineVerrouillee, Critique(1, QStringLiteral("Domaine d'origine du cours vide !"))},
      {autreCours, Critique(1, QStringLiteral("Erreur JSON"))},
      // No right: message kind 1, for each kind that needs one.
      {s.EntreeCours(0, {}, s.CopieSansDroit), Refus(1)},
      {s.EntreeCours(1, QStringLiteral(R"(,"etatCours":1)"), s.CopieSansDroit), Refus(1)},
      {s.EntreeCours(2, QStringLiteral(R"(,"memo":"x")"), s.CopieSansDroit), Refus(1)},
      {s.EntreeCours(9, {}, s.CopieSansDroit), Refus(1)},
      // Lock state missing.
      {s.EntreeCours(1, {}), Critique(1, QStringLiteral("Erreur JSON"))},
      // A request that is no request.
      {s.EntreeCours(5, QStringLiteral(R"(,"demande":{"N":"999999"})")), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})")},
  };
  for (const auto& c : cas2) EXPECT_EQ(s.Traiter(c.Entree), c.Rapport) << c.Entree.toStdString();
  // One comparison covers both tables: the courses are the same as before the first refused entry.
  EXPECT_EQ(s.EtatCours(), avant);
}

TEST(ServiceDuruvOvo, SaisiesCoursMemoVerrouillageSuppression) {
  TStandCoursWeb s;
  // The memo on the weeks 1 to 10: the course answered is the service's.
  const QString memo = s.Traiter(s.EntreeCours(2, QStringLiteral(R"(,"memo":"Salle 12")")));
  // The weeks of the entry are the whole domain of the course, so there is nothing to split and
  // the course named in the answer is the original one.
  EXPECT_EQ(memo, s.ReponseCours(s.Cours));
  EXPECT_EQ(s.B.XiCours()->Lire(s.Cours).Memo, QStringLiteral("Salle 12"));
  // Locking, and locking again to the same state: nothing more, the same course answered.
  EXPECT_EQ(s.Traiter(s.EntreeCours(1, QStringLiteral(R"(,"etatCours":1)"))), s.ReponseCours(s.Cours));
  EXPECT_EQ(s.B.XiCours()->Lire(s.Cours).Etat, TypeEtatCours::Impose);
  // Kept after the first locking so that the second, which asks for the state the course already
  // has, can be shown to change nothing while still answering the course.
  const QString verrouille = s.EtatCours();
  EXPECT_EQ(s.Traiter(s.EntreeCours(1, QStringLiteral(R"(,"etatCours":1)"))), s.ReponseCours(s.Cours));
  EXPECT_EQ(s.EtatCours(), verrouille);
  // Deleting a locked course unlocks it first; the answer names no course.
  EXPECT_EQ(s.Traiter(s.EntreeCours(0, {})), QStringLiteral(R"({"Reponse":{}})"));
  // A deletion may remove the row or take the weeks away from it. Both are accepted: the row is
  // gone, or it no longer holds week 1. The && reads the row only when it exists.
  EXPECT_FALSE(s.B.XiCours()->ArticleExiste(s.Cours) && s.B.XiCours()->Lire(s.Cours).DomaineCours.Contient(1));
}

TEST(ServiceDuruvOvo, SaisiesCoursDUnEnseignant) {
  TStandCoursWeb s;
  // The same memo entry is accepted from the office; DuProf changes just the space and the user,
  // so the refusal below comes from the teacher's link to the course.
  const QString memo = s.EntreeCours(2, QStringLiteral(R"(,"memo":"x")"));
  // A teacher who does not teach the course on the origin weeks.
  EXPECT_EQ(s.Traiter(s.DuProf(memo, s.Prof2)), Refus(4));
  // A protected course: no deletion, but its requests may be withdrawn by their teacher.
  TypeCours c = s.B.XiCours()->Lire(s.Cours);
  // The profile grants deletion, so the refusal that follows comes from the protection and not
  // from a missing right.
  c.Protection = TypeProtectionAcces::AccesProtege;
  s.B.XiCours()->ModifierArticle(s.Cours, c);
  const QString protege = s.EtatCours();
  EXPECT_EQ(s.Traiter(s.DuProf(s.EntreeCours(0, {}), s.Prof)), Refus(1));
  EXPECT_EQ(s.EtatCours(), protege);
  // The request belongs to Prof. Prof2 has the same profile, and his attempt to withdraw it is
  // refused with message kind 4, as for a course he does not teach.
  const uint32_t demande = TBaseKSTest::CreerDepuisDefauts(s.B.XiDemandeReservation(), [&](TypeDemandeReservation& d) {
    d.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
    d.NumeroDemandeur = s.Prof;
    d.NumeroCours = s.Cours;
    d.DomaineDemande = Semaines("[1..10]");
  });
  const QString retrait = s.EntreeCours(5, QStringLiteral(R"(,"demande":{"N":"%1"})")
                                               .arg(s.Ident(s.B.XiDemandeReservation(), demande)));
  EXPECT_EQ(s.Traiter(s.DuProf(retrait, s.Prof2)), Refus(4));
  EXPECT_EQ(s.Traiter(s.DuProf(retrait, s.Prof)), s.ReponseCours(s.Cours));
  // Withdrawing a request changes its state and keeps the row, so the row can be read here and is
  // counted in the total taken next.
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(demande).EtatDemande, TypeEtatDemandeReservation::tdrDemandeAnnulee);
  // A new request on the protected course, for a free room.
  const std::size_t demandes = s.B.XiDemandeReservation()->NombreArticles();
  const uint32_t salle = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("S1"));
  EXPECT_EQ(s.Traiter(s.DuProf(s.EntreeCours(6, QStringLiteral(R"(,"demande":{"listeSalles":[%1]})").arg(s.Ref(3, salle))),
                               s.Prof)),
            s.ReponseCours(s.Cours))
      << s.SaisieCours->Refus.toStdString();
  // One room was asked for and it was free, so there is one request more. The protection stops the
  // deletion of the course but not a request on it.
  EXPECT_EQ(s.B.XiDemandeReservation()->NombreArticles(), demandes + 1);
}

TEST(ServiceDuruvOvo, RetraitDesDemandesDeReservation) {
  TStandCoursWeb s;
  // Creates a request on the main course for the requester given. The requester is a kind and a
  // number together, since the number alone would not say in which table to look.
  const auto demande = [&](TypeDemandeurDemandeReservation AGenre, uint32_t ADemandeur) {
    return TBaseKSTest::CreerDepuisDefauts(s.B.XiDemandeReservation(), [&](TypeDemandeReservation& d) {
      d.GenreDemandeur = AGenre;
      d.NumeroDemandeur = ADemandeur;
      d.NumeroCours = s.Cours;
      d.DomaineDemande = Semaines("[1..10]");
    });
  };
  const uint32_t a = demande(TypeDemandeurDemandeReservation::ddrUtilisateur, s.Copie);
  const uint32_t b = demande(TypeDemandeurDemandeReservation::ddrUtilisateur, s.Copie);
  const uint32_t etrangere = demande(TypeDemandeurDemandeReservation::ddrUtilisateur, s.CopieSansDroit);
  const auto etat = [&](uint32_t ADemande) { return s.B.XiDemandeReservation()->Lire(ADemande).EtatDemande; };
  // A withdrawal item: the request's identifier and the state "E". In the list entry below the
  // items with state 2 are the ones cancelled; the state 3 item is passed over.
  const auto item = [&](uint32_t ADemande, int AEtat) {
    return QStringLiteral(R"({"N":"%1","E":%2})").arg(s.Ident(s.B.XiDemandeReservation(), ADemande)).arg(AEtat);
  };
  // Entry kind 2, which goes to the room request handler and carries a list, unlike the course
  // entry of kind 5 that withdraws a single request.
  const auto entree = [&](int AGenre, const QString& AN, const QString& AItems) {
    QString e = TStandDuruvOvo::Entree(2, 7, AGenre, AN);
    return e.replace(QStringLiteral(R"("donnees":{})"), QStringLiteral(R"("donnees":{"listeDemandes":[%1]})").arg(AItems));
  };
  const QString moi = s.Ident(s.B.XiCopieUtilisateur(), s.Copie);
  // A state 3 item and a foreign request skipped with the cancellation; the others cancelled, twice over.
  EXPECT_EQ(s.Traiter(entree(6, moi,
                             item(a, 3) + "," + item(etrangere, 2) + "," + item(b, 2) + "," + item(b, 2) +
                                 R"(,{"N":"999999","E":2})")),
            QStringLiteral(R"({"Reponse":{},"Messages_Erreur":[]})"));
  // One list holds an item with another state, a request of someone else, the same valid request
  // twice and an unknown identifier. Only b changes: the bad items do not stop the good one, and
  // the repeated item does no harm. The empty "Messages_Erreur" is the sign of a cancellation,
  // which commits.
  EXPECT_EQ(etat(a), TypeEtatDemandeReservation::tdrDemandeAttente);
  EXPECT_EQ(etat(etrangere), TypeEtatDemandeReservation::tdrDemandeAttente);
  EXPECT_EQ(etat(b), TypeEtatDemandeReservation::tdrDemandeAnnulee);

  // A staff member: refused, nothing changed.
  const uint32_t personnel = TBaseKSTest::CreerDepuisDefauts(s.B.XiPersonnel(), [](TypePersonnel& p) {
    p.Nom = QStringLiteral("Agent");
  });
  EXPECT_EQ(s.Traiter(entree(8, s.Ident(s.B.XiPersonnel(), personnel), item(a, 2))),
            Critique(1, QStringLiteral("GenreUtilisateur incorrect !")));
  // The item alone would have been accepted, as the list names a waiting request with state 2. It
  // is the user kind 8 that is refused, before the list is applied.
  EXPECT_EQ(etat(a), TypeEtatDemandeReservation::tdrDemandeAttente);

  // The withdrawal of one request from a course entry: only its owner.
  EXPECT_EQ(s.Traiter(s.EntreeCours(5, QStringLiteral(R"(,"demande":)") + item(etrangere, 0))),
            QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  // Through a course entry the request of another user is an error and not a skipped item, because
  // the entry asks for this one request.
  EXPECT_EQ(etat(etrangere), TypeEtatDemandeReservation::tdrDemandeAttente);
  // The state 0 in the item makes no difference here: the course entry takes the request from its
  // "N", and the request still waiting since the list entry is now cancelled.
  EXPECT_EQ(s.Traiter(s.EntreeCours(5, QStringLiteral(R"(,"demande":)") + item(a, 0))), s.ReponseCours(s.Cours));
  EXPECT_EQ(etat(a), TypeEtatDemandeReservation::tdrDemandeAnnulee);
}

// Moves: the end kept changes the duration from the top; a new place places
// the course again; both unplace it, change its duration and place it. An
// occupied place, a holiday or a red diagnostic refuses the move and leaves
// the base as it was.
TEST(ServiceDuruvOvo, SaisiesCoursDeplacements) {
  TStandCoursWeb s;
  // Reads the course that the report names, because the answer and not the former number tells
  // which row to look at. When none is named the test fails here, and a blank course is returned
  // so that row 0 is not read.
  const auto cours = [&](const QString& ARapport) {
    const uint32_t n = s.Repondu(ARapport);
    EXPECT_NE(n, 0u) << ARapport.toStdString();
    return n ? s.B.XiCours()->Lire(n) : TypeCours{};
  };
  // Place 3 for 2 places; one place upwards keeping the end: place 2 for 3.
  TypeCours c = cours(s.Traiter(s.Deplacement(2, 3)));
  // The course was on places 3 and 4 and so ended before place 5. Starting at 2 for 3 places gives
  // 2 + 3 = 5, the same end, so this is a longer duration and not a new placement.
  EXPECT_EQ(c.Place, 2);
  EXPECT_EQ(c.Duree, 3);
  EXPECT_EQ(c.Etat, TypeEtatCours::Pose);
  // The same place, shorter: the duration from the bottom.
  c = cours(s.Traiter(s.Deplacement(2, 1)));
  // The start is the same and the duration falls from 3 to 1, so the places are taken off the end:
  // place 2 remains and places 3 and 4 become free.
  EXPECT_EQ(c.Place, 2);
  EXPECT_EQ(c.Duree, 1);
  // A new place.
  c = cours(s.Traiter(s.Deplacement(8, 1)));
  // The duration is unchanged, which leaves a pure change of place; the weeks are checked too
  // because the course must move on all of them.
  EXPECT_EQ(c.Place, 8);
  EXPECT_EQ(c.Duree, 1);
  EXPECT_TRUE(c.DomaineCours == Semaines("[1..10]"));
  // A new place and a new duration: unplaced, changed, placed again.
  c = cours(s.Traiter(s.Deplacement(12, 3)));
  // Both values differ, and the end moves from 9 (8 + 1) to 15 (12 + 3), so neither shortcut
  // applies. The state is checked because the course passes through an unplaced stage and must
  // come out placed.
  EXPECT_EQ(c.Place, 12);
  EXPECT_EQ(c.Duree, 3);
  EXPECT_EQ(c.Etat, TypeEtatCours::Pose);
  // Nothing changed: the course answered as it is.
  const QString avant = s.Places();
  // The same entry a second time asks for the present place and duration. The answer names the
  // original course, and the full text of the places shows no other effect.
  EXPECT_EQ(s.Repondu(s.Traiter(s.Deplacement(12, 3))), s.Cours);
  EXPECT_EQ(s.Places(), avant);
}

TEST(ServiceDuruvOvo, SaisiesCoursDeplacementsRefuses) {
  TStandCoursWeb s;
  // Places are numbered through the week, day after day, so day d, counted from 0, starts at d *
  // jour. The targets below use this to fall on a chosen day.
  const int32_t jour = s.B.ParametresTemps()->GetPlacesParJour();
  // Another course of the teacher later on the first day.
  s.CoursDe({s.Prof}, 20);
  // A holiday on the third day of week 2.
  TBaseKSTest::CreerDepuisDefauts(s.B.XiJourFerie(), [&](TypeJourFerie& f) {
    // The first date plus 7 gives the first day of week 2, and 2 more days the third day. The
    // course runs on weeks 1 to 10, so one holiday in week 2 is enough to meet it at places from 2
    // * jour on.
    f.DateDebut = TDateTime(double(s.B.ParametresTemps()->PremiereDate()) + 7 + 2);
    f.DateFin = f.DateDebut;
  });
  // The teacher unavailable on the fourth day.
  TypeResultatModificationDisponibilite resultat;
  // Days are counted from 0, so 3 to 3 is the fourth day alone, and 0 to jour - 1 covers the whole
  // of it, on the weeks of the course.
  ProxyServiceRessource(s.B)->AjouterUneDisponibilite(s.Prof, TypeGenreDisponibilite::GRDisponibilite,
                                                      Semaines("[1..10]"), 3, 3, 0, jour - 1, resultat);
  const QString avant = s.Places();
  // Message is the kind expected in the report, and -1 stands for a refusal without one. The other
  // course is on places 20 and 21, so both a full and a partial overlap are tried. A move to jour
  // - 1 for 2 places would run over into the next day, which the handler treats as a wrong
  // duration.
  const struct {
    QString Entree, Texte;
    int Message;
  } cas[] = {
      {s.Deplacement(20, 2), QStringLiteral("Le cours est occupé"), 4},
      {s.Deplacement(21, 1), QStringLiteral("Le cours est occupé"), 4},
      {s.DuProf(s.Deplacement(20, 2), s.Prof), QStringLiteral("Le cours est occupé"), 4},
      {s.DuProf(s.Deplacement(2 * jour + 4, 2), s.Prof), QStringLiteral("Le cours est sur un jour ferié"), 4},
      {s.DuProf(s.Deplacement(3 * jour + 4, 2), s.Prof), QStringLiteral("Le cours est occupé (diagno rouge)"), 4},
      // What does not fit the grid or the day.
      {s.Deplacement(100000, 2), QStringLiteral("Erreur : place non trouvé"), -1},
      {s.Deplacement(-1, 2), QStringLiteral("Erreur : place non trouvé"), -1},
      {s.Deplacement(3, 0), QStringLiteral("Erreur : durée non trouvé"), -1},
      {s.Deplacement(jour - 1, 2), QStringLiteral("Erreur : durée non trouvé"), -1},
      {s.EntreeCours(7, QStringLiteral(R"(,"domaineAffichage":{"_T":8,"V":"[1..10]"},"duree":2)")),
       QStringLiteral("Erreur : place non trouvé"), -1},
      {s.EntreeCours(7, QStringLiteral(R"(,"domaineAffichage":{"_T":8,"V":"[1..10]"},"place":2)")),
       QStringLiteral("Erreur : durée non trouvé"), -1},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(s.Traiter(c.Entree), c.Message < 0 ? QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})")
                                                 : Refus(c.Message))
        << c.Entree.toStdString();
    // Several rows share the same report, so the text kept by the handler is what proves that the
    // entry was refused for the reason meant.
    EXPECT_EQ(s.SaisieCours->Refus, c.Texte) << c.Entree.toStdString();
    // Compared after each row and not at the end: a refused move that left something behind is
    // reported with its own entry, and cannot disturb the rows after it unnoticed.
    EXPECT_EQ(s.Places(), avant) << c.Entree.toStdString();
  }
  // From the office, a holiday and a red place are the user's choice.
  EXPECT_NE(s.Repondu(s.Traiter(s.Deplacement(2 * jour + 4, 2))), 0u) << s.SaisieCours->Refus.toStdString();
  // The same place was refused to the teacher because of the holiday; from the office the move
  // goes through, on 2 * jour + 4, which is place 4 of the third day.
  EXPECT_EQ(s.B.XiCours()->Lire(s.Cours).Place, 2 * jour + 4);
}

// Creations: a teacher's course gets the teacher, its subject found or
// made grey by its label, its protection owned by the teacher's owner; a
// placement that fails takes the creation back.
TEST(ServiceDuruvOvo, SaisiesCoursCreation) {
  TStandCoursWeb s;
  TypeRessource prof = s.B.XiRessource()->Lire(s.Prof);
  // The teacher is given an owner other than himself and other than the office user, so the owner
  // of the created course shows from where it was taken.
  prof.Proprietaire = s.CopieSansDroit;
  s.B.XiRessource()->ModifierArticle(s.Prof, prof);
  // Kind 8 with a subject, a list of resources and a place, for 2 places and with lock state 1.
  // The course reference that EntreeCours adds is left in; the new course is the one named in the
  // answer.
  const auto creation = [&](const QString& AMatiere, const QString& ARessources, int32_t APlace) {
    return s.EntreeCours(8, QStringLiteral(R"(,"matiere":%1,"listeRessources":[%2],"place":%3,"duree":2,"etatCours":1)")
                                .arg(AMatiere, ARessources)
                                .arg(APlace));
  };
  const int32_t matieres = s.Matieres();
  const QString rapport = s.Traiter(s.DuProf(creation(QStringLiteral(R"({"L":"Chimie"})"), {}, 40), s.Prof));
  const uint32_t cree = s.Repondu(rapport);
  ASSERT_NE(cree, 0u) << rapport.toStdString() << s.SaisieCours->Refus.toStdString();
  const TypeCours c = s.B.XiCours()->Lire(cree);
  EXPECT_EQ(c.Place, 40);
  EXPECT_EQ(c.Duree, 2);
  // The "etatCours" of 1 is applied to the new course, so it comes out locked and not merely
  // placed.
  EXPECT_EQ(c.Etat, TypeEtatCours::Impose);
  EXPECT_TRUE(c.DomaineCours == Semaines("[1..10]"));
  // Not the teacher who made the entry but the owner of his resource row, set at the start of the
  // test.
  EXPECT_EQ(c.Proprietaire, s.CopieSansDroit);
  EXPECT_EQ(c.Protection, TypeProtectionAcces::AccesLibre);
  // "Chimie" was not in the base, so one subject was made for the course. The next creation gives
  // the same label and must find this one.
  ASSERT_EQ(s.Matieres(), matieres + 1);
  EXPECT_EQ(s.B.XiMatiere()->Lire(c.NumeroMatiere).Libelle, QStringLiteral("Chimie"));
  EXPECT_EQ(s.B.XiMatiere()->Lire(c.NumeroMatiere).CouleurMatiere, CouleurGrise);
  const TCardinalDynArray liens = s.B.XiRelationCours()->IdentsParCours(cree);
  // The list of resources was empty, so the single link is the teacher whom the service added for
  // an entry from the teachers' space.
  ASSERT_EQ(liens.size(), 1u);
  EXPECT_EQ(s.B.XiRelationCours()->Lire(liens[0]).NumeroRessource, s.Prof);

  // A subject found by its label; the office's course with no resource, its owner the user.
  const QString bureau = s.Traiter(creation(QStringLiteral(R"({"L":"Chimie"})"), {}, 60));
  const uint32_t sansRessource = s.Repondu(bureau);
  ASSERT_NE(sansRessource, 0u) << bureau.toStdString() << s.SaisieCours->Refus.toStdString();
  EXPECT_EQ(s.Matieres(), matieres + 1);
  EXPECT_EQ(s.B.XiCours()->Lire(sansRessource).NumeroMatiere, c.NumeroMatiere);
  // From the office the owner is the user copy that made the entry, and no resource is added on
  // its behalf.
  EXPECT_EQ(s.B.XiCours()->Lire(sansRessource).Proprietaire, s.Copie);
  EXPECT_TRUE(s.B.XiRelationCours()->IdentsParCours(sansRessource).empty());

  // Refusals leave nothing: an occupied place (the subject made for it too), no subject, bad values.
  const QString avant = s.Places();
  // "Physique" does not exist, so the rows at place 3 first create the subject and then fail on
  // the placement: Prof already has the main course there. Places counts the subjects and so shows
  // whether that one was taken back. In the last row the list is empty, and the place is still
  // occupied because the teacher himself is added.
  const struct {
    QString Entree, Rapport, Texte;
  } cas[] = {
      {creation(QStringLiteral(R"({"L":"Physique"})"), s.Ref(0, s.Prof), 3), Refus(4),
       QStringLiteral("Le cours est occupé")},
      {creation(QStringLiteral(R"({"L":""})"), {}, 40), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"),
       QStringLiteral("Le cours n'a pas de matiere")},
      {creation(QStringLiteral(R"({"N":"999999"})"), {}, 40), Critique(1, QStringLiteral("Erreur JSON")),
       QStringLiteral("Erreur JSON")},
      {creation(QStringLiteral(R"({"L":"Physique"})"), {}, 100000), Critique(1, QStringLiteral("Erreur JSON")),
       QStringLiteral("Erreur JSON")},
      {s.DuProf(creation(QStringLiteral(R"({"L":"Physique"})"), {}, 3), s.Prof), Refus(4),
       QStringLiteral("Le cours est occupé")},
  };
  for (const auto& k : cas) {
    EXPECT_EQ(s.Traiter(k.Entree), k.Rapport) << k.Entree.toStdString();
    EXPECT_EQ(s.SaisieCours->Refus, k.Texte) << k.Entree.toStdString();
    EXPECT_EQ(s.Places(), avant) << k.Entree.toStdString();
  }
}

// Room requests: one per room, each reference once; an occupied room is
// refused to a teacher who may not ask for one, and asked from the office.
// Resources: rooms only with their right, a teacher never removes himself.
TEST(ServiceDuruvOvo, SaisiesCoursSallesEtRessources) {
  TStandCoursWeb s;
  const uint32_t occupee = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("S1"));
  const uint32_t libre = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("S2"));
  const uint32_t classe = s.Ressource(TypeGenreRessource::Classe, QStringLiteral("A"));
  // Puts the room S1 on the same place and weeks as the main course, which starts at place 3, so
  // for a request on that course the room is taken. S2 has no course and is free.
  s.CoursDe({s.Prof2, occupee}, 3);
  const auto demande = [&](const QString& ASalles) {
    return s.EntreeCours(6, QStringLiteral(R"(,"demande":{"commentaire":"TP","capacite":12,"listeSalles":[%1]})")
                                .arg(ASalles));
  };
  // Lists the requests numbered 1 to 99 as requester/course/weeks, so one comparison shows how
  // many there are, for whom and for which weeks.
  const auto demandes = [&] {
    QStringList l;
    for (uint32_t n = 1; n < 100; ++n) {
      if (!s.B.XiDemandeReservation()->ArticleExiste(n)) continue;
      const TypeDemandeReservation& d = s.B.XiDemandeReservation()->Lire(n);
      l << QStringLiteral("%1/%2/%3").arg(d.NumeroDemandeur).arg(d.NumeroCours).arg(d.DomaineDemande.Valeur());
    }
    return l.join(' ');
  };
  QString avant = s.Places();
  // The profile allows the teacher to ask for rooms, but not for one that is occupied. The office
  // user may do so, as the later entry with the same room shows.
  const QString refus = s.Traiter(s.DuProf(demande(s.Ref(3, occupee)), s.Prof));
  EXPECT_EQ(refus, QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  EXPECT_EQ(s.SaisieCours->Refus, QStringLiteral("Erreur Creation demande de reservation : une salle n'est pas libre "));
  EXPECT_EQ(s.Places(), avant);
  EXPECT_EQ(s.Traiter(s.EntreeCours(6, {})), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  // An entry of kind 6 without its "demande" object is refused for that reason, before any room is
  // looked at.
  EXPECT_EQ(s.SaisieCours->Refus, QStringLiteral("Infos demandes non autorisé"));

  // A free room asked twice by the teacher: one request on the weeks.
  const QString deux = s.Ref(3, libre) + "," + s.Ref(3, libre);
  EXPECT_EQ(s.Traiter(s.DuProf(demande(deux), s.Prof)), s.ReponseCours(s.Cours)) << s.SaisieCours->Refus.toStdString();
  const QString semaines = QString::number(Semaines("[1..10]").Valeur());
  // The room was named twice in the list and gives a single request. The requester is the teacher
  // and the weeks are those of the entry.
  EXPECT_EQ(demandes(), QStringLiteral("%1/%2/%3").arg(s.Prof).arg(s.Cours).arg(semaines));
  // From the office, the occupied room and the free one: two more.
  EXPECT_EQ(s.Traiter(demande(s.Ref(3, occupee) + "," + s.Ref(3, libre))), s.ReponseCours(s.Cours))
      << s.SaisieCours->Refus.toStdString();
  // The teacher's request plus one for each of the two rooms asked by the office: 1 + 2. The free
  // room is counted again because this requester is another one.
  EXPECT_EQ(s.B.XiDemandeReservation()->NombreArticles(), 3u);

  // The teacher adds a class, a room he may not enter and himself removed: the class only.
  avant = s.Places();
  // The class is named twice around the room, and the teacher asks to be removed. The entry is not
  // refused as a whole: the parts that are not allowed are left out and the rest is applied.
  const QString ressources = s.EntreeCours(
      4, QStringLiteral(R"(,"listeAjout":[%1,%2,%1],"listeSuppression":[%3])")
             .arg(s.Ref(1, classe), s.Ref(3, libre), s.Ref(0, s.Prof)));
  const QString rapport = s.Traiter(s.DuProf(ressources, s.Prof));
  // The change of resources may answer with another course row, so the number is read from the
  // report and used for what follows.
  const uint32_t apres = s.Repondu(rapport);
  ASSERT_NE(apres, 0u) << rapport.toStdString() << s.SaisieCours->Refus.toStdString();
  QStringList membres;
  for (const uint32_t lien : s.B.XiRelationCours()->IdentsParCours(apres))
    membres << QString::number(s.B.XiRelationCours()->Lire(lien).NumeroRessource);
  membres.sort();
  QStringList attendus{QString::number(s.Prof), QString::number(classe)};
  // Both lists are sorted as text because the order of the links is not what is checked here, only
  // which resources the course has.
  attendus.sort();
  EXPECT_EQ(membres, attendus);
  // A reference of another kind, a student as a resource: left out, nothing to do.
  const QString etrangeres =
      s.EntreeCours(4, QStringLiteral(R"(,"listeAjout":[{"G":2,"N":"%1"},{"G":0,"N":"999999"},%2])")
                           .arg(s.Ident(s.B.XiEleve(), s.Eleve), s.Ref(3, classe)),
                    0, apres);
  // Three references lead to nothing: a student, whose kind is no resource, an unknown teacher,
  // and the class announced with the kind of a room. The entry succeeds without a change and names
  // the same course.
  avant = s.Places();
  EXPECT_EQ(s.Repondu(s.Traiter(etrangeres)), apres);
  EXPECT_EQ(s.Places(), avant);
}

// 10,000 references of one class in "listeAjout": the class added once.
TEST(ServiceDuruvOvo, SaisiesCoursReferencesRepetees) {
  TStandCoursWeb s;
  const uint32_t classe = s.Ressource(TypeGenreRessource::Classe, QStringLiteral("A"));
  QStringList refs;
  // The same reference repeated, so the list is long while the work it asks for is one addition.
  // Counting the links of the class shows that repeats are dropped.
  for (int i = 0; i < 10000; ++i) refs << s.Ref(1, classe);
  const QString r = s.Traiter(s.EntreeCours(4, QStringLiteral(R"(,"listeAjout":[%1])").arg(refs.join(','))));
  const uint32_t apres = s.Repondu(r);
  ASSERT_NE(apres, 0u) << s.SaisieCours->Refus.toStdString();
  EXPECT_EQ(s.B.XiRelationCours()->IdentsParCoursEtRessource(apres, classe).size(), 1u);
}

// The subject of a course; a cancellation restored.
TEST(ServiceDuruvOvo, SaisiesCoursMatiereEtRetablissement) {
  TStandCoursWeb s;
  const uint32_t matiere =
      TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Histoire"); });
  const QString ref = QStringLiteral(R"(,"matiere":{"N":"%1"})").arg(s.Ident(s.B.XiMatiere(), matiere));
  const uint32_t apres = s.Repondu(s.Traiter(s.EntreeCours(3, ref)));
  ASSERT_NE(apres, 0u) << s.SaisieCours->Refus.toStdString();
  // The subject change may name another course row, hence the read through the number answered,
  // which the rest of the test keeps using.
  EXPECT_EQ(s.B.XiCours()->Lire(apres).NumeroMatiere, matiere);
  const QString avant = s.Places();
  EXPECT_EQ(s.Traiter(s.EntreeCours(3, QStringLiteral(R"(,"matiere":{"N":"999999"})"))),
            Critique(1, QStringLiteral("Erreur JSON")));
  // The entry is the one that succeeded above, sent by the user without rights, so the missing
  // right is the one difference.
  EXPECT_EQ(s.Traiter(s.EntreeCours(3, ref, s.CopieSansDroit)), Refus(1));
  EXPECT_EQ(s.SaisieCours->Refus, QStringLiteral("Modification matière non autorisé"));
  EXPECT_EQ(s.Places(), avant);

  // Cancelled on weeks 1 to 10 with the default reason, then restored.
  TBaseKSTest::CreerDepuisDefauts(s.B.XiMotifAnnulation(), [](TypeMotifAnnulation& m) {
    m.Libelle = QStringLiteral("Grève");
    m.EstDefaut = true;
  });
  EXPECT_EQ(s.Traiter(s.EntreeCours(9, {}, 0, apres)), QStringLiteral(R"({"Reponse":{}})"));
  ASSERT_EQ(s.B.XiAnnulationCours()->NombreArticles(), 1u);
  // The cancellation has its own row, and restoring starts from that row and not from the course.
  const uint32_t annulation = s.B.XiAnnulationCours()->GetNumerosArticles().front();
  // Kind 10 reads the "cours" reference as that of a cancellation, so the course reference is
  // exchanged for the identifier of the cancellation row. A copy number of 0 means the user with
  // full rights.
  const auto retablir = [&](uint32_t ACopie) {
    QString e = s.EntreeCours(10, {}, ACopie);
    return e.replace(s.RefCours(s.Cours),
                     QStringLiteral(R"({"N":"%1"})").arg(s.Ident(s.B.XiAnnulationCours(), annulation)));
  };
  EXPECT_EQ(s.Traiter(retablir(s.CopieSansDroit)), Refus(1));
  EXPECT_EQ(s.SaisieCours->Refus, QStringLiteral("retablissement de cours non autorisée"));
  const QString rapport = s.Traiter(retablir(0));
  const uint32_t retabli = s.Repondu(rapport);
  ASSERT_NE(retabli, 0u) << rapport.toStdString() << s.SaisieCours->Refus.toStdString();
  // The restored course is placed again and has the subject given before the cancellation, so the
  // cancellation row carried enough to rebuild it.
  EXPECT_EQ(s.B.XiCours()->Lire(retabli).Etat, TypeEtatCours::Pose);
  EXPECT_EQ(s.B.XiCours()->Lire(retabli).NumeroMatiere, matiere);
}

// Week sets outside the year read as empty.
TEST(ServiceDuruvOvo, SaisiesCoursSemainesHorsAnnee) {
  TStandCoursWeb s;
  QString e = s.EntreeCours(2, QStringLiteral(R"(,"memo":"x")"));
  // The text is still a well-formed week set, but none of its weeks is in the year. After reading,
  // nothing is left, and the refusal is the one for an empty domain and not a JSON error.
  e.replace(QStringLiteral("[1..10]"), QStringLiteral("[60..70]"));
  const QString avant = s.EtatCours();
  EXPECT_EQ(s.Traiter(e), Critique(1, QStringLiteral("Domaine de traitement du cours vide !")));
  EXPECT_EQ(s.EtatCours(), avant);
}

// Each kind without its right: message kind 1, the kind's text, nothing changed.
// (Kind 4 stays open to this group: its rooms in courses are not taken away.)
TEST(ServiceDuruvOvo, SaisiesCoursSansLeDroitDuGenre) {
  TStandCoursWeb s;
  const TypeCours cours = s.B.XiCours()->Lire(s.Cours);
  // Kinds 10 and 11 work on a cancellation, so a row is made directly in the table, with the
  // subject and weightings of the course. Its weeks 11 and 12 lie outside the course's own weeks 1
  // to 10.
  const uint32_t annulation = TBaseKSTest::CreerDepuisDefauts(s.B.XiAnnulationCours(), [&](TypeAnnulationCours& a) {
    a.NumeroCours = s.Cours;
    a.NumeroMatiere = cours.NumeroMatiere;
    a.NumeroTypologie = cours.NumeroTypologie;
    a.NumeroPonderationAvantApport = cours.NumeroPonderationAvantApport;
    a.NumeroPonderationApresApport = cours.NumeroPonderationApresApport;
    a.NumeroPonderationT2 = cours.NumeroPonderationT2;
    a.DomaineAnnulation = Semaines("[11..12]");
  });
  const QString avant = s.Places() + s.EtatCours();
  // The texts tell the kinds apart, since the report is the same for all rows. Kind 5 is not in
  // the table: withdrawing a request depends on who made it.
  const struct {
    int Genre;
    const char* Texte;
  } cas[] = {
      {0, "Suppression de cours non autorisée"},      {1, "Modification verrouillage non autorisé"},
      {2, "Modification mémo non autorisé"},          {3, "Modification matière non autorisé"},
      {6, "Reservation de salle non autorisé"},
      {7, "Deplacement cours non autorisé"},          {8, "Creation de cours non autorisée"},
      {9, "annulation de cours non autorisée"},       {10, "retablissement de cours non autorisée"},
      {11, "modificaiton motif de cours non autorisée"},
  };
  for (const auto& c : cas) {
    // The same fields are sent for all kinds, so that a missing state, memo, place or duration is
    // not what stops the entry before the right is looked at.
    QString e = s.EntreeCours(c.Genre, QStringLiteral(R"(,"etatCours":1,"memo":"x","place":8,"duree":2)"),
                              s.CopieSansDroit);
    // The kinds from 10 on take the reference of a cancellation in "cours", so the identifier is
    // exchanged for them.
    if (c.Genre >= 10)
      e.replace(s.RefCours(s.Cours), QStringLiteral(R"({"N":"%1"})").arg(s.Ident(s.B.XiAnnulationCours(), annulation)));
    EXPECT_EQ(s.Traiter(e), Refus(1)) << c.Genre;
    EXPECT_EQ(s.SaisieCours->Refus, QString::fromUtf8(c.Texte)) << c.Genre;
  }
  // The two texts are joined because each holds what the other lacks: places, resources and counts
  // in the first, the memo in the second.
  EXPECT_EQ(s.Places() + s.EtatCours(), avant);
}

}  // namespace service_duruv_ovo_test
}  // namespace ks
