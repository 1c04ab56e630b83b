// The checks of the resources, the resource links, the memberships, the part
// links and the teacher quotas: what each finds, the correction it makes
// (through the room and resource services, faked here, or on the rows), and
// the two cache checks against a links cache that never gains the link.
#include "model/verification/VerificationsRessources.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "model/caches/CacheLiens.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace verifications_ressources_test {

using GenreVRT = TypeGenreRessource;

// Stands for a service: notes each call ("ModifierSite 4 2"), then applies it
// to the rows (Appliquer), raises (Panne) or does nothing.
class TServiceNoteurVRT : public TConcentrateurDInterface {
  KS_CLASSE(TServiceNoteurVRT, TConcentrateurDInterface)
 public:
  TServiceNoteurVRT() : TConcentrateurDInterface(true) {}
  // The list grows across the runs of one test, refused calls included, so a test either compares
  // all calls made so far or clears it first.
  QStringList Appels;
  // Left empty, the call is noted and nothing changes in the rows, so a re-test would find the
  // same error again.
  std::function<void(const QString&, void* const*)> Effet;
  bool Panne = false;

  // ATrame holds pointers to the arguments, not their values: slot 1 is the first argument and
  // slot 2 the second. Slot 0 is not read here.
  void Executer(int32_t AIndice, void* const* ATrame) override {
    // Indices 0 to 2 are left to the base class. The methods of the faked interface start at 3, so
    // index 3 is Methode(0) of the declaration and index 5 is Methode(2).
    if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
    const QString methode = QString::fromLatin1(Declaration()->Methode(AIndice - 3).Nom);
    // Read for whatever method is called, before its name is looked at: a method whose first
    // argument is not a 32-bit number cannot go through this fake.
    QString appel = methode + QLatin1Char(' ') + QString::number(*static_cast<const uint32_t*>(ATrame[1]));
    // The second slot is read only for the three methods named here, each with its own type.
    // Supprimer takes the row number alone, so its slot 2 must not be touched. A further method
    // with a second argument needs its own line, or its note will lack the value.
    if (methode == QLatin1String("ModifierNom")) appel += QLatin1Char(' ') + *static_cast<const QString*>(ATrame[2]);
    if (methode == QLatin1String("ModifierSite"))
      appel += QLatin1Char(' ') + QString::number(*static_cast<const uint32_t*>(ATrame[2]));
    // A capacity is signed, unlike the site number above, and has to be read back with the type
    // the caller stored.
    if (methode == QLatin1String("ModifierEffectifSaisi"))
      appel += QLatin1Char(' ') + QString::number(*static_cast<const int32_t*>(ATrame[2]));
    // Noted before the exception and before the effect, so a refused call still counts as an
    // attempt.
    Appels << appel;
    if (Panne) throw Exception(QStringLiteral("refusé"));
    if (Effet) Effet(methode, ATrame);
  }
};

// Stands for the links cache: the pairs it holds, the intervals it answers,
// and what a full computation brings (nothing unless SurActualiser says).
class TCacheLiensFauxVRT : public ICacheLiens {
 public:
  // Keys must be in the order that Paire gives, smaller number first. A pair inserted the other
  // way round would never be found.
  std::set<std::pair<uint32_t, uint32_t>> Manuels;
  std::set<std::pair<uint32_t, uint32_t>> Autos;
  // One answer for whatever pair is asked. Tests set it to the year for a link with the right
  // dates, or to something shorter for wrong ones.
  TIntervalDatetimeDynArray Intervalles;
  std::function<void()> SurActualiser;
  // Counts the automatic and manual questions together, which lets a test tell "asked and found"
  // from "never asked". The intervals query is not counted.
  int32_t Questions = 0;
  int32_t Actualisations = 0;

  // Makes the lookup independent of the order of the two numbers: (7, 3) and (3, 7) both become
  // (3, 7).
  static std::pair<uint32_t, uint32_t> Paire(uint32_t A, uint32_t B) { return {std::min(A, B), std::max(A, B)}; }
  bool IlExisteUnLienAutoEntreLesRessources(uint32_t A, uint32_t B) override {
    ++Questions;
    return Autos.contains(Paire(A, B));
  }
  bool IlExisteUnLienManuelEntreLesRessources(uint32_t A, uint32_t B) override {
    ++Questions;
    return Manuels.contains(Paire(A, B));
  }
  TIntervalDatetimeDynArray GetIntervallesPartiesLiees(uint32_t, uint32_t) override { return Intervalles; }
  // The count rises even when nothing is brought, which is what shows how often a correction was
  // tried in vain.
  void ActualiserTout() override {
    ++Actualisations;
    if (SurActualiser) SurActualiser();
  }
};

// A planning base whose proxy list holds the two faked services, which
// apply their calls to the rows unless told otherwise.
class VerificationsRessources : public ::testing::Test, public test::TBaseRequetesTest {
 protected:
  // The two services are already built here, since their member initialisers run before this body.
  // Each one is tied to its interface, given its effect, and then put behind a proxy registered
  // under the interface's identifier, where the checks look it up.
  VerificationsRessources() {
    for (auto [service, iid] : {std::pair{Salles.get(), IServiceSalle::IID}, {Ressources.get(), IServiceRessource::IID}}) {
      // The interface is a template argument and must be known at compile time, while the loop
      // variable is not, hence a branch for each interface.
      if (iid == IServiceSalle::IID) service->Initialiser<IServiceSalle>();
      else service->Initialiser<IServiceRessource>();
      // Both services share one effect. It holds a pointer to the fixture, which owns the
      // services.
      service->Effet = [this](const QString& AMethode, void* const* ATrame) { Appliquer(AMethode, ATrame); };
      Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(iid);
      proxy->SetImplementation(service->AsIInterface());
      Proxies.AjouterProxy(proxy.get());
    }
    // The base receives the address of a member of this fixture, not a list of its own.
    Base->SetListeProxies(&Proxies);
  }
  // Members of this class are destroyed before its base classes, so the base must let go of the
  // list here or it would keep a pointer to a dead object.
  ~VerificationsRessources() override { Base->SetListeProxies(nullptr); }

  // Does to the rows what the real services are expected to do, so that the engine's re-test after
  // a correction sees the change. Rooms are rows of the resource table too, so one function serves
  // both services.
  void Appliquer(const QString& AMethode, void* const* ATrame) {
    const uint32_t n = *static_cast<const uint32_t*>(ATrame[1]);
    TXiRessource* t = Base->XiRessource();
    if (AMethode == QLatin1String("Supprimer")) {
      // Leaves at once: the code below reads the row and writes it back, which makes no sense once
      // the row is deleted.
      t->SupprimerArticle(n);
      return;
    }
    // The row is read, one field is changed and the whole row is written back, so the other fields
    // keep their values. A method not named below rewrites the row as it was.
    TypeRessource r = t->Lire(n);
    if (AMethode == QLatin1String("ModifierNom")) r.Nom = *static_cast<const QString*>(ATrame[2]);
    if (AMethode == QLatin1String("ModifierSite")) r.NumeroSite = *static_cast<const uint32_t*>(ATrame[2]);
    if (AMethode == QLatin1String("ModifierEffectifSaisi")) r.EffectifSaisi = *static_cast<const int32_t*>(ATrame[2]);
    t->ModifierArticle(n, r);
  }

  // A forced run of the checks AVerifications over the table of class ATable; its text.
  QString Verifier(const char* ATable, std::vector<std::unique_ptr<TVerificationArticle>> AVerifications,
                   uint8_t AOptions) {
    static const TypeDeclarationVerificateurKS declaration{"TVerificateurEssai", ""};
    // A new table verifier for each run, holding nothing but the checks given here. Checks from
    // one run cannot leak into the next.
    std::unique_ptr<TVerificateurTableKS> v = NouveauVerificateurTable<TVerificateurTableKS>(
        &*Base, true, TableDeNomClasse(&*Base, QString::fromLatin1(ATable)), declaration);
    // The order of the vector becomes the order of the checks. Ownership passes to the verifier,
    // and the vector is left with null pointers.
    for (auto& verification : AVerifications) v->AjouterVerificationArticle(std::move(verification));
    // Callers pass 0 to report only, or cOptionVerifCorriger to correct as well; the forced flag
    // is added in both cases. The options object is a temporary that lives until the call returns.
    const Ptr<IErreur> e = v->VerifierSpecifiques(CreerOptionsVerification(AOptions | cOptionVerifForcee).get(), {});
    // No error gives an empty text, so a test compares with QString() to say that nothing was
    // found.
    return e ? e->GetMessage() : QString();
  }
  // Builds one check of each type in V with its default constructor and adds them in the order
  // they are written. Checks that need faked sources cannot be made this way.
  template <class... V>
  QString VerifierAvec(const char* ATable, uint8_t AOptions) {
    // Filled by pushes because an initializer list copies its elements and a unique_ptr cannot be
    // copied.
    std::vector<std::unique_ptr<TVerificationArticle>> v;
    (v.push_back(std::make_unique<V>()), ...);
    return Verifier(ATable, std::move(v), AOptions);
  }
  // Only the check's own lines: "<number>> <texts>" in order.
  static QStringList Lignes(const QString& ARapport) {
    QStringList lignes;
    // Entries are separated by "¤", not by line ends, so a message with "\r\n" inside stays one
    // entry.
    for (const QString& l : ARapport.split(QStringLiteral("¤"), Qt::SkipEmptyParts)) {
      const QStringList parties = l.trimmed().split(QLatin1Char('>'));
      // An entry needs at least three ">" to be kept, which drops summary and heading texts.
      // "a>b>12> texte" splits into four parts: the third, "12", is the row number, and the rest
      // is joined again so that a ">" inside the message survives. The result is "12> texte", with
      // the space after the sign.
      if (parties.size() >= 4) lignes << parties[2] + QLatin1Char('>') + parties.mid(3).join(QLatin1Char('>'));
    }
    return lignes;
  }

  // ANombre is the number of rooms: 1 makes a single room, and the tests pass 2 or 3 to make a
  // room group. An effectif of 0 means no limit.
  uint32_t Salle(const QString& ANom, uint32_t ASite, int32_t AEffectif, int32_t ANombre = 1) {
    return Ressource(GenreVRT::Salle, ANom, [&](TypeRessource& r) {
      r.NombreSalles = ANombre;
      r.NumeroSite = ASite;
      r.EffectifSaisi = AEffectif;
    });
  }
  // The two numbers are stored in the order given, without sorting, so tests can place a part
  // before its class.
  uint32_t LienPartie(uint32_t A, uint32_t B) {
    return CreerDepuisDefauts(Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = A;
      l.NumeroRessource2 = B;
    });
  }
  // Gives the row number of the link, with 0 taken as "no such link" by the tests.
  uint32_t RelationRessources(uint32_t A, uint32_t B) { return Base->XiRelationRessources()->IdentParNumerosRessources(A, B); }

  TListeProxiesServicesInvocables Proxies;
  Ptr<TServiceNoteurVRT> Salles = Nouveau<TServiceNoteurVRT>();
  Ptr<TServiceNoteurVRT> Ressources = Nouveau<TServiceNoteurVRT>();
};

// ---------------------------------------------------------------------------
// Declarations

TEST_F(VerificationsRessources, LesVerificateursDeclarentLeursVerificationsDansLOrdre) {
  // Builds the complete verifier of the base, not the small one used by Verifier, so that the
  // lists come from the real Ajouter... functions.
  Detenu<TVerificateurBaseKS> verificateur = NouveauDetenu<TVerificateurBaseKS>(&*Base, false, uint8_t(0));
  const std::pair<const char*, QStringList> attendu[] = {
      {"TVerificateurRessource",
       {"TVerificateurSiteDeSalle", "TVerificateurUniciteRessource", "TVerificateurCouleurPartitionPromotion",
        "TVerificateurRessourceVide", "TVerificateurCapaciteSalle", "TVerificateurCapaciteGroupeSalle",
        "TVerificateurPresenceRelationRessources", "TVerificateurPresenceRelationRessourcesClasseFille",
        "TVerificateurMaquetteBulletinDeRessource", "TVerificateurMaquetteReleveDeRessource"}},
      {"TVerificateurRelationRessources", {"TVerificateurGeneral", "TVerificateurPasClasseEtSesPartiesDansMemeGroupe"}},
      {"TVerificateurRelationRessourceEleve",
       {"TVerificateurLienAutoExisteDansCache", "TVerificateurGenreDeLaRessource"}},
      {"TVerificateurLiensPartie", {"TVerificateurLienLegitime", "TVerificateurLienManuelExisteDansCache"}},
      {"TVerificateurQuotitesProfesseur", {"TVerificateurQuotitesGenre"}},
  };
  for (const auto& [nom, verifications] : attendu) {
    TVerificateurTableKS* v = verificateur->VerificateurNomme(QString::fromLatin1(nom));
    // Stops the test here when a verifier is not found, since the loop below reads through the
    // pointer.
    ASSERT_TRUE(v) << nom;
    QStringList noms;
    for (int32_t i = 0; i < v->NombreVerificationsArticles(); ++i) noms << v->VerificationArticle(i)->ClassName();
    // Whole lists are compared, so an added, missing or swapped check fails. A new check must be
    // entered above at its place in the order.
    EXPECT_EQ(noms, verifications) << nom;
  }
}

// ---------------------------------------------------------------------------
// Rooms and room groups

TEST_F(VerificationsRessources, UneSalleSurUnAutreSiteQueSonGroupeEnPrendLeSite) {
  const uint32_t s1 = Site("Nord");
  const uint32_t s2 = Site("Sud");
  const uint32_t groupe = Salle("Amphis", s1, 0, 3);
  const uint32_t salle = Salle("A1", s2, 0);
  // Stands alone on the second site: without a group there is nothing to agree with, so it must be
  // neither reported nor moved.
  const uint32_t seule = Salle("B1", s2, 0);
  Relier(groupe, salle);
  const QString attendu = QStringLiteral("%1> La salleA1n'a pas le même site que son groupe de salles").arg(salle);
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurSiteDeSalle>("TXiRessource", 0)), QStringList{attendu});

  // Without the service the check only reports.
  Base->SetListeProxies(nullptr);
  // Same line as in the report-only run, although correction was asked for: the missing service
  // raises nothing that reaches the caller.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurSiteDeSalle>("TXiRessource", cOptionVerifCorriger)), QStringList{attendu});
  Base->SetListeProxies(&Proxies);

  VerifierAvec<TVerificateurSiteDeSalle>("TXiRessource", cOptionVerifCorriger);
  // The list is compared whole, so this also shows that the two earlier runs called nothing. The
  // room takes the site of the group, never the reverse.
  EXPECT_EQ(Salles->Appels, QStringList{QStringLiteral("ModifierSite %1 %2").arg(salle).arg(s1)});
  EXPECT_EQ(Base->XiRessource()->Lire(salle).NumeroSite, s1);
  EXPECT_EQ(Base->XiRessource()->Lire(seule).NumeroSite, s2);
  EXPECT_EQ(VerifierAvec<TVerificateurSiteDeSalle>("TXiRessource", 0), QString());
}

// 0 is no limit: a room at 0 never makes its group too large; a group at 0
// makes every room of positive capacity too small.
TEST_F(VerificationsRessources, LaCapaciteDUneSalleEtDeSonGroupe) {
  // With 0 read as infinite, a pair is wrong when the room is strictly below the group: 30 against
  // no limit and 30 against 40 are wrong, 20 against 20 passes, and a room without limit passes
  // whatever the group.
  const struct {
    int32_t Groupe, Salle;
    bool Erreur;
  } cas[] = {{0, 30, true}, {0, 0, false}, {20, 0, false}, {20, 30, false}, {20, 20, false}, {40, 30, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.Groupe) + " " + std::to_string(c.Salle));
    const uint32_t groupe = Salle("G", 0, c.Groupe, 2);
    const uint32_t salle = Salle("S", 0, c.Salle);
    Relier(groupe, salle);
    const QString rapport = VerifierAvec<TVerificateurCapaciteGroupeSalle>("TXiRessource", 0);
    // The line bears the number of the room, although it is the group that a correction would
    // change.
    EXPECT_EQ(Lignes(rapport),
              c.Erreur ? QStringList{QStringLiteral("%1> La salle n°%1 a une capacité insuffisante pour être dans le "
                                                    "groupe de salles n° %2")
                                         .arg(salle)
                                         .arg(groupe)}
                       : QStringList{});
    // Removes the rows of this case, the link before the rooms it joins. A wrong pair left behind
    // would be reported again in the next case.
    Base->XiRelationRessources()->SupprimerArticle(RelationRessources(groupe, salle));
    Base->XiRessource()->SupprimerArticle(salle);
    Base->XiRessource()->SupprimerArticle(groupe);
  }

  // The group takes the smallest capacity of itself and its rooms, once.
  const uint32_t groupe = Salle("G", 0, 0, 2);
  const uint32_t s30 = Salle("S30", 0, 30);
  const uint32_t s25 = Salle("S25", 0, 25);
  Relier(groupe, s30);
  Relier(groupe, s25);
  // One line for two rooms that were both too small. Testing S30 brings the group straight to 25,
  // and S25 then equals its group and passes. Taking only the capacity of the tested room would
  // have needed two corrections, 30 and then 25.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurCapaciteGroupeSalle>("TXiRessource", cOptionVerifCorriger)).size(), 1);
  // The call goes to the resource service, not to the room service.
  EXPECT_EQ(Ressources->Appels, QStringList{QStringLiteral("ModifierEffectifSaisi %1 25").arg(groupe)});
  EXPECT_EQ(VerifierAvec<TVerificateurCapaciteGroupeSalle>("TXiRessource", 0), QString());
}

TEST_F(VerificationsRessources, UneCapaciteAuDelaDe99999EstRemiseAZero) {
  // Exactly at the limit, so accepted: only a capacity strictly above 99999 is wrong.
  const uint32_t bon = Ressource(GenreVRT::Classe, "K", [](TypeRessource& r) { r.EffectifSaisi = 99999; });
  // One above the limit, and on a teacher: the check is not confined to rooms, despite its name.
  const uint32_t mauvais = Ressource(GenreVRT::Professeur, "P", [](TypeRessource& r) { r.EffectifSaisi = 100000; });
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurCapaciteSalle>("TXiRessource", cOptionVerifCorriger)),
            QStringList{QStringLiteral("%1> La ressource n°%1 a une capacité invalide (supérieure à 99999.").arg(mauvais)});
  EXPECT_EQ(Ressources->Appels, QStringList{QStringLiteral("ModifierEffectifSaisi %1 0").arg(mauvais)});
  EXPECT_EQ(Base->XiRessource()->Lire(mauvais).EffectifSaisi, 0);
  EXPECT_EQ(Base->XiRessource()->Lire(bon).EffectifSaisi, 99999);
}

// ---------------------------------------------------------------------------
// Names

// Alike TD groups are duplicates within one partition only; other kinds
// whenever kind, name, first name and code are alike.
TEST_F(VerificationsRessources, LesDoublonsSontRenommes) {
  const uint32_t classe = Ressource(GenreVRT::Classe, "K");
  const uint32_t p1 = Partition(classe, "P1");
  const uint32_t p2 = Partition(classe, "P2");
  // Three TD groups with the same name: td1 is alone in P1, while td2 and td3 share P2. Only the
  // last two are duplicates of each other.
  const uint32_t td1 = Ressource(GenreVRT::TD, "A");
  const uint32_t td2 = Ressource(GenreVRT::TD, "A");
  const uint32_t td3 = Ressource(GenreVRT::TD, "A");
  MettreDansPartition(td1, p1);
  MettreDansPartition(td2, p2);
  MettreDansPartition(td3, p2);
  const uint32_t prof1 = Ressource(GenreVRT::Professeur, "Durand", [](TypeRessource& r) { r.Prenom = "Ana"; });
  const uint32_t prof2 = Ressource(GenreVRT::Professeur, "Durand", [](TypeRessource& r) { r.Prenom = "Ana"; });
  // Same kind and name as the two before, but another first name, which is enough to make it
  // distinct.
  Ressource(GenreVRT::Professeur, "Durand", [](TypeRessource& r) { r.Prenom = "Luc"; });
  auto ligne = [](uint32_t n) { return QStringLiteral("%1> La ressource n°%1est en doublon").arg(n); };
  // Without correction both members of a pair are reported, as each finds the other.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurUniciteRessource>("TXiRessource", 0)),
            (QStringList{ligne(td2), ligne(td3), ligne(prof1), ligne(prof2)}));

  // With correction only the first of each pair is renamed. Once td2 is "###A", td3 no longer has
  // a twin when its turn comes and keeps its name; the same goes for prof1 and prof2.
  VerifierAvec<TVerificateurUniciteRessource>("TXiRessource", cOptionVerifCorriger);
  EXPECT_EQ(Ressources->Appels, (QStringList{QStringLiteral("ModifierNom %1 ###A").arg(td2),
                                             QStringLiteral("ModifierNom %1 ###Durand").arg(prof1)}));
  EXPECT_EQ(Base->XiRessource()->Lire(td3).Nom, "A");
  EXPECT_EQ(VerifierAvec<TVerificateurUniciteRessource>("TXiRessource", 0), QString());
}

// A nameless resource is deleted through the service and gets no more checks;
// a service that refuses is swallowed until the engine gives up.
TEST_F(VerificationsRessources, UneRessourceSansNomEstSupprimee) {
  const uint32_t vide = Ressource(GenreVRT::Professeur, "");
  const uint32_t nomme = Ressource(GenreVRT::Professeur, "X");
  // The service now raises at each call, so no correction can succeed.
  Ressources->Panne = true;
  const QString refus = VerifierAvec<TVerificateurRessourceVide>("TXiRessource", cOptionVerifCorriger);
  EXPECT_TRUE(refus.endsWith("Correction sans effet après 3 tentatives¤")) << refus.toStdString();
  // The text of the exception must not reach the report: the correction swallows it, and the
  // engine sees only that the re-test still fails.
  EXPECT_FALSE(refus.contains("Exception")) << refus.toStdString();
  EXPECT_TRUE(Base->XiRessource()->ArticleExiste(vide));

  Ressources->Panne = false;
  // The refused attempts were noted as well and would otherwise be counted with the call of the
  // next run.
  Ressources->Appels.clear();
  // The capacity check comes second on purpose: it would be asked about a row that the first check
  // has just deleted.
  const QString rapport =
      VerifierAvec<TVerificateurRessourceVide, TVerificateurCapaciteSalle>("TXiRessource", cOptionVerifCorriger);
  EXPECT_EQ(Lignes(rapport), QStringList{QStringLiteral("%1> La ressource n°%1 a un nom vide.").arg(vide)});
  // A single call: once the row is gone, the re-test answers nothing and the engine does not
  // correct again.
  EXPECT_EQ(Ressources->Appels, QStringList{QStringLiteral("Supprimer %1").arg(vide)});
  EXPECT_FALSE(Base->XiRessource()->ArticleExiste(vide));
  EXPECT_TRUE(Base->XiRessource()->ArticleExiste(nomme));
}

// ---------------------------------------------------------------------------
// Partition colours

// Named partitions with parts alternate $808000, $800080 in table order; an
// empty named partition keeps its colour; the unnamed one gets $FFFF.
TEST_F(VerificationsRessources, LesCouleursDesPartitionsDUnePromotion) {
  const uint32_t classe = Ressource(GenreVRT::Classe, "K");
  // A class without partitions has no colours to get wrong and must not appear in the report.
  Ressource(GenreVRT::Classe, "L");
  // Makes a partition of the class with a given colour, set by rewriting the row, and puts one
  // part in it on request. The part is an option in the unnamed partition and a TD group in the
  // others.
  auto partition = [&](const QString& ANom, bool AAvecPartie, TColor ACouleur) {
    const uint32_t p = Partition(classe, ANom);
    TypePartition r = Base->XiPartition()->Lire(p);
    r.CouleurParties = ACouleur;
    Base->XiPartition()->ModifierArticle(p, r);
    if (AAvecPartie) MettreDansPartition(Ressource(ANom.isEmpty() ? GenreVRT::Option : GenreVRT::TD, "t" + ANom), p);
    return p;
  };
  // Order matters, since the colours alternate over the table. A takes the first colour and B the
  // second; C is empty and passes its turn on; the unnamed one has its own fixed colour; D, third
  // in the alternation, gets the first colour again. A and D are right from the start, B and the
  // unnamed one are wrong.
  const uint32_t a = partition("A", true, 0x808000);
  const uint32_t b = partition("B", true, 0);
  const uint32_t vide = partition("C", false, 5);
  const uint32_t sansNom = partition("", true, 0);
  const uint32_t d = partition("D", true, 0x808000);
  // One line for the class, although two of its partitions are wrong: the check runs on the
  // class's row, not on the partitions.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurCouleurPartitionPromotion>("TXiRessource", 0)),
            QStringList{QStringLiteral("%1> Les parties de la promotion n°%1n'ont pas les bonnes couleurs de partition")
                            .arg(classe)});
  VerifierAvec<TVerificateurCouleurPartitionPromotion>("TXiRessource", cOptionVerifCorriger);
  // The value 5 on the empty partition shows that a correction leaves it alone instead of writing
  // some default.
  const std::pair<uint32_t, TColor> attendu[] = {{a, 0x808000}, {b, 0x800080}, {vide, 5}, {sansNom, 0xFFFF}, {d, 0x808000}};
  for (const auto& [p, couleur] : attendu) EXPECT_EQ(Base->XiPartition()->Lire(p).CouleurParties, couleur) << p;
  EXPECT_EQ(VerifierAvec<TVerificateurCouleurPartitionPromotion>("TXiRessource", 0), QString());
}

// ---------------------------------------------------------------------------
// Links of a resource to itself and to its class

TEST_F(VerificationsRessources, LesRelationsAElleMemeEtDeSaClasseSontCreees) {
  // Codes are given so that the test can see whether they are copied into the links that are
  // created.
  const uint32_t prof = Ressource(GenreVRT::Professeur, "P", [](TypeRessource& r) { r.Code = "PC"; });
  const uint32_t classe = Ressource(GenreVRT::Classe, "K", [](TypeRessource& r) { r.Code = "KC"; });
  const uint32_t td = Ressource(GenreVRT::TD, "T", [](TypeRessource& r) { r.Code = "TC"; });
  // Attaches the group to the class through a partition but creates no link between them, which is
  // what the second check looks for.
  MettreDansPartition(td, Partition(classe, "T"));
  const QString rapport = VerifierAvec<TVerificateurPresenceRelationRessources,
                                       TVerificateurPresenceRelationRessourcesClasseFille>("TXiRessource", 0);
  EXPECT_TRUE(rapport.contains(
      QStringLiteral("Il n'existe pas de relation ressources pour la ressource n° %1(relation avec elle-même)").arg(td)));
  EXPECT_TRUE(rapport.contains(
      QStringLiteral("Il n'existe pas de relation ressources entre la classe n° %1et la partie n°%2").arg(classe).arg(td)));

  // Both checks run on each resource: three links to itself, plus one from the class to its TD
  // group.
  VerifierAvec<TVerificateurPresenceRelationRessources, TVerificateurPresenceRelationRessourcesClasseFille>(
      "TXiRessource", cOptionVerifCorriger);
  const struct {
    uint32_t A, B;
    GenreVRT GenreA, GenreB;
    const char *CodeA, *NomB;
    // Expected to be true for the teacher and the class linked to themselves, and false for both
    // links that lead to the TD group.
    bool EstExtrait;
  } cas[] = {{prof, prof, GenreVRT::Professeur, GenreVRT::Professeur, "PC", "P", true},
             {classe, classe, GenreVRT::Classe, GenreVRT::Classe, "KC", "K", true},
             {td, td, GenreVRT::TD, GenreVRT::TD, "TC", "T", false},
             {classe, td, GenreVRT::Classe, GenreVRT::TD, "KC", "T", false}};
  for (const auto& c : cas) {
    const uint32_t n = RelationRessources(c.A, c.B);
    // Stops before the row is read when the link was not created.
    ASSERT_NE(n, 0u) << c.A << " " << c.B;
    const TypeRelationRessources r = Base->XiRelationRessources()->Lire(n);
    EXPECT_EQ(r.GenreRessource1, c.GenreA);
    EXPECT_EQ(r.GenreRessource2, c.GenreB);
    // The code of the first end and the name of the second are enough to show that each side is
    // filled from its own resource: for the class and its TD group, "KC" and "T".
    EXPECT_EQ(r.CodeRessource1, c.CodeA);
    EXPECT_EQ(r.NomRessource2, c.NomB);
    EXPECT_EQ(bool(r.EstExtrait), c.EstExtrait);
    EXPECT_TRUE(r.EstVisualisable);
  }
  // Exactly the four links above, so no link was made twice.
  EXPECT_EQ(Base->XiRelationRessources()->NombreArticles(), 4);
  const QString apres = VerifierAvec<TVerificateurPresenceRelationRessources,
                                     TVerificateurPresenceRelationRessourcesClasseFille>("TXiRessource", 0);
  EXPECT_EQ(apres, QString());
}

// ---------------------------------------------------------------------------
// Report-card and transcript templates

TEST_F(VerificationsRessources, LesMaquettesNeVontQuAuxClasses) {
  // The default template of each kind is the one a class must receive; the numbers are kept to
  // compare with later.
  const uint32_t bulletin =
      CreerDepuisDefauts(Base->XiMaquetteBulletin(), [](TypeMaquetteBulletin& m) { m.EstParDefaut = true; });
  const uint32_t releve =
      CreerDepuisDefauts(Base->XiMaquetteReleve(), [](TypeMaquetteReleve& m) { m.EstParDefaut = true; });
  // 0 stands for "no template", which is an error on a class.
  const uint32_t classe = Ressource(GenreVRT::Classe, "K", [](TypeRessource& r) {
    r.NumeroMaquetteBulletin = 0;
    r.NumeroMaquetteReleve = 0;
  });
  // Both templates exist and are valid, but a teacher may not have one at all.
  const uint32_t prof = Ressource(GenreVRT::Professeur, "P", [&](TypeRessource& r) {
    r.NumeroMaquetteBulletin = bulletin;
    r.NumeroMaquetteReleve = releve;
  });
  const QStringList lignes = Lignes(
      VerifierAvec<TVerificateurMaquetteBulletinDeRessource, TVerificateurMaquetteReleveDeRessource>("TXiRessource", 0));
  // The report goes row by row, with both checks on the class before the teacher is looked at.
  EXPECT_EQ(lignes,
            (QStringList{QStringLiteral("%1> La classe n°%1 n'a pas de maquette de bulletin!").arg(classe),
                         QStringLiteral("%1> La classe n°%1 n'a pas de maquette de relevé!").arg(classe),
                         QStringLiteral("%1> La ressource n°%1 n'est pas une classe mais a une maquette de bulletin!").arg(prof),
                         QStringLiteral("%1> La ressource n°%1 n'est pas une classe mais a une maquette de relevé!").arg(prof)}));
  VerifierAvec<TVerificateurMaquetteBulletinDeRessource, TVerificateurMaquetteReleveDeRessource>("TXiRessource",
                                                                                                  cOptionVerifCorriger);
  EXPECT_EQ(Base->XiRessource()->Lire(classe).NumeroMaquetteBulletin, bulletin);
  EXPECT_EQ(Base->XiRessource()->Lire(classe).NumeroMaquetteReleve, releve);
  EXPECT_EQ(Base->XiRessource()->Lire(prof).NumeroMaquetteBulletin, 0u);
  EXPECT_EQ(Base->XiRessource()->Lire(prof).NumeroMaquetteReleve, 0u);
}

// ---------------------------------------------------------------------------
// Resource links

TEST_F(VerificationsRessources, LesGenresQuUneRelationPeutJoindre) {
  const uint32_t p1 = Ressource(GenreVRT::Professeur, "P1"), p2 = Ressource(GenreVRT::Professeur, "P2");
  const uint32_t g1 = Ressource(GenreVRT::Groupe, "G1"), g2 = Ressource(GenreVRT::Groupe, "G2");
  const uint32_t k1 = Ressource(GenreVRT::Classe, "K1"), k2 = Ressource(GenreVRT::Classe, "K2");
  const uint32_t t1 = Ressource(GenreVRT::TD, "T1"), o1 = Ressource(GenreVRT::Option, "O1");
  const uint32_t s1 = Ressource(GenreVRT::Salle, "S1"), s2 = Ressource(GenreVRT::Salle, "S2");
  // The order of the two ends counts. A group may lead to a class or a TD group, and a class to
  // its TD group, but the same kinds the other way round are wrong. A teacher, a group or a class
  // may be linked to itself but not to another of its kind, while two different rooms may be
  // joined.
  const struct {
    uint32_t A, B;
    bool Erreur;
  } cas[] = {{p1, p1, false}, {p1, p2, true},  {p1, k1, true},  {g1, g1, false}, {g1, g2, true},  {g1, k1, false},
             {g1, t1, false}, {g1, s1, true},  {k1, k1, false}, {k1, k2, true},  {k1, t1, false}, {k1, g1, true},
             {t1, o1, false}, {t1, k1, true},  {s1, s2, false}, {s1, p1, true}};
  QStringList attendu;
  uint32_t premiereErreur = 0;
  for (const auto& c : cas) {
    const uint32_t n = Relier(c.A, c.B);
    if (!c.Erreur) continue;
    // Rows are created and tested in the same order, so the expected lines can be built along the
    // way.
    attendu << QStringLiteral("%1> Problème avec la relation ressources n°%1").arg(n);
    if (!premiereErreur) premiereErreur = n;
  }
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurGeneral>("TXiRelationRessources", 0)), attendu);
  VerifierAvec<TVerificateurGeneral>("TXiRelationRessources", cOptionVerifCorriger);
  EXPECT_FALSE(Base->XiRelationRessources()->ArticleExiste(premiereErreur));
  // Sixteen links were made and eight of them are wrong, so eight remain. The count covers the
  // wrong rows that are not looked up one by one.
  EXPECT_EQ(Base->XiRelationRessources()->NombreArticles(), 16 - attendu.size());
}

// A group holding a class and one of its parts loses its link to the class
// (tested first); the link to the part then passes.
TEST_F(VerificationsRessources, UnGroupeNeTientPasUneClasseEtUneDeSesParties) {
  const uint32_t groupe = Ressource(GenreVRT::Groupe, "G");
  const uint32_t classe = Ressource(GenreVRT::Classe, "K");
  const uint32_t td = PartieDeClasse(classe, GenreVRT::TD, "T");
  // A class in the same group, but with none of its parts there: its link must stay.
  const uint32_t seule = Ressource(GenreVRT::Classe, "L");
  // Made before the link to the part, so it is tested first. That order decides which of the two
  // rows is deleted below.
  const uint32_t versClasse = Relier(groupe, classe);
  const uint32_t versPartie = Relier(groupe, td);
  const uint32_t versSeule = Relier(groupe, seule);
  const QString ligne = QStringLiteral("Problème présence d'une classe et une de ses parties dans le regroupement n° %1")
                            .arg(groupe);
  // When nothing is corrected, both rows are reported, as each one sees the other end still in the
  // group.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurPasClasseEtSesPartiesDansMemeGroupe>("TXiRelationRessources", 0)),
            (QStringList{QString::number(versClasse) + "> " + ligne, QString::number(versPartie) + "> " + ligne}));
  VerifierAvec<TVerificateurPasClasseEtSesPartiesDansMemeGroupe>("TXiRelationRessources", cOptionVerifCorriger);
  EXPECT_FALSE(Base->XiRelationRessources()->ArticleExiste(versClasse));
  EXPECT_TRUE(Base->XiRelationRessources()->ArticleExiste(versPartie));
  EXPECT_TRUE(Base->XiRelationRessources()->ArticleExiste(versSeule));
}

// ---------------------------------------------------------------------------
// Memberships, part links, quotas

TEST_F(VerificationsRessources, LesLignesDeMauvaisGenreSontSupprimees) {
  const uint32_t eleve = Eleve("E");
  const uint32_t k1 = Ressource(GenreVRT::Classe, "K1");
  const uint32_t k2 = Ressource(GenreVRT::Classe, "K2");
  const uint32_t t1 = PartieDeClasse(k1, GenreVRT::TD, "T1");
  const uint32_t t2 = PartieDeClasse(k1, GenreVRT::TD, "T2");
  const uint32_t u1 = PartieDeClasse(k2, GenreVRT::TD, "U1");
  const uint32_t u2 = PartieDeClasse(k2, GenreVRT::TD, "U2");
  const uint32_t prof = Ressource(GenreVRT::Professeur, "P");

  // Memberships.
  const uint32_t chezProf = Inscrire(eleve, prof);
  const uint32_t chezTD = Inscrire(eleve, t1);
  // Puts the same student in a part of each class. This shared student is what makes the link
  // between t1 and u1 legitimate further down.
  Inscrire(eleve, u1);
  // The deletion adds its own text after "\r\n" to the message of the check, within the same
  // entry.
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurGenreDeLaRessource>("TXiRelationRessourceEleve", cOptionVerifCorriger)),
            QStringList{QStringLiteral("%1> La relation n° %1 ne concerne pas une classe ou un TD ou une option.\r\n"
                                       "Suppression article effectuée")
                            .arg(chezProf)});
  EXPECT_FALSE(Base->XiRelationRessourceEleve()->ArticleExiste(chezProf));
  EXPECT_TRUE(Base->XiRelationRessourceEleve()->ArticleExiste(chezTD));

  // Part links: a class and its own part; two classes without a student in
  // common (t1 and u1 share one); two parts of one class.
  const uint32_t classeEtPartie = LienPartie(t1, k1);
  // Neither t2 nor u2 has a student, so they have none in common.
  const uint32_t sansCommun = LienPartie(t2, u2);
  const uint32_t avecCommun = LienPartie(t1, u1);
  // Parts of one class need no shared student, so this link passes although t2 is empty.
  const uint32_t memeClasse = LienPartie(t1, t2);
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurLienLegitime>("TXiLiensPartie", 0)),
            (QStringList{QStringLiteral("%1> Il ne doit pas y avoir de lien entre une classe et une de ses parties !")
                             .arg(classeEtPartie),
                         QStringLiteral("%1> Il ne doit pas y avoir de liens concernant 2 éléments de classes "
                                        "différentes sans étudiants en commun !")
                             .arg(sansCommun)}));
  VerifierAvec<TVerificateurLienLegitime>("TXiLiensPartie", cOptionVerifCorriger);
  EXPECT_FALSE(Base->XiLiensPartie()->ArticleExiste(classeEtPartie));
  EXPECT_FALSE(Base->XiLiensPartie()->ArticleExiste(sansCommun));
  EXPECT_TRUE(Base->XiLiensPartie()->ArticleExiste(avecCommun));
  EXPECT_TRUE(Base->XiLiensPartie()->ArticleExiste(memeClasse));

  // Quotas.
  const uint32_t quotaProf =
      CreerDepuisDefauts(Base->XiQuotitesProfesseur(), [&](TypeQuotitesProfesseur& q) { q.NumeroProfesseur = prof; });
  const uint32_t quotaClasse =
      CreerDepuisDefauts(Base->XiQuotitesProfesseur(), [&](TypeQuotitesProfesseur& q) { q.NumeroProfesseur = k1; });
  EXPECT_EQ(Lignes(VerifierAvec<TVerificateurQuotitesGenre>("TXiQuotitesProfesseur", cOptionVerifCorriger)),
            QStringList{QStringLiteral("%1> Une quotite ne peut être associée qu'à une ressource du genre professeur\r\n"
                                       "Suppression article effectuée")
                            .arg(quotaClasse)});
  EXPECT_TRUE(Base->XiQuotitesProfesseur()->ArticleExiste(quotaProf));
  EXPECT_FALSE(Base->XiQuotitesProfesseur()->ArticleExiste(quotaClasse));
}

// ---------------------------------------------------------------------------
// The links cache

class VerificationsCacheLiens : public VerificationsRessources {
 protected:
  // Each source reads the fixture when it is called, not when it is built, so changing Cache,
  // ParEleves or Annee takes effect in the next run. The verifier that holds them lives only
  // inside Verifier, and so never outlasts the fixture.
  TSourcesVerificationLiens Sources() {
    return {[this] { return static_cast<ICacheLiens*>(&Cache); }, [this] { return ParEleves; },
            [this] { return Annee; }};
  }
  // The counterpart of VerifierAvec for a check whose constructor takes the sources.
  template <class V>
  QString VerifierCache(const char* ATable, uint8_t AOptions) {
    std::vector<std::unique_ptr<TVerificationArticle>> v;
    v.push_back(std::make_unique<V>(Sources()));
    return Verifier(ATable, std::move(v), AOptions);
  }

  TCacheLiensFauxVRT Cache;
  bool ParEleves = true;
  // A single interval stands for the year. A link has the right dates when the cache answers the
  // same interval.
  TIntervalDatetimeDynArray Annee{CreerIntervalleDateTime(Date(1, 1), Date(52, 6))};
};

// A part link must be a manual link of the cache over the year; between
// parts of different classes only under management by students. A cache
// that never gains the link: the row is reported and kept, and the cache
// computed again as often as the engine's bound allows.
TEST_F(VerificationsCacheLiens, UnLienPartieAbsentDuCacheResteSignale) {
  const uint32_t k1 = Ressource(GenreVRT::Classe, "K1");
  const uint32_t k2 = Ressource(GenreVRT::Classe, "K2");
  const uint32_t t1 = PartieDeClasse(k1, GenreVRT::TD, "T1");
  const uint32_t u1 = PartieDeClasse(k2, GenreVRT::TD, "U1");
  const uint32_t lien = LienPartie(t1, u1);
  const QString absent = QStringLiteral("%1> Le lien partie %1 n'est pas présent dans le cache des liens").arg(lien);

  // The two parts belong to different classes, so with management by students off the link is not
  // tested at all.
  ParEleves = false;
  EXPECT_EQ(VerifierCache<TVerificateurLienManuelExisteDansCache>("TXiLiensPartie", cOptionVerifCorriger), QString());
  // An empty report could also mean that the link was found. No question asked shows that the
  // check stopped before reaching the cache.
  EXPECT_EQ(Cache.Questions, 0);

  ParEleves = true;
  const QString rapport = VerifierCache<TVerificateurLienManuelExisteDansCache>("TXiLiensPartie", cOptionVerifCorriger);
  // The message appears once for the first test and once after each of the three corrections,
  // hence four times for three computations.
  EXPECT_EQ(rapport.count("n'est pas présent dans le cache des liens"), 4) << rapport.toStdString();
  EXPECT_TRUE(rapport.endsWith("Correction sans effet après 3 tentatives¤")) << rapport.toStdString();
  EXPECT_EQ(Cache.Actualisations, 3);
  EXPECT_TRUE(Base->XiLiensPartie()->ArticleExiste(lien));
  // The next run finds it again, and deletes nothing either.
  EXPECT_EQ(Lignes(VerifierCache<TVerificateurLienManuelExisteDansCache>("TXiLiensPartie", 0)), QStringList{absent});

  // A cache that gains the link at its computation, with other dates.
  Cache.Actualisations = 0;
  Cache.Intervalles = {CreerIntervalleDateTime(Date(1, 1), Date(20, 6))};
  // The link appears only when the cache is computed, so the first test fails as before and the
  // re-test goes one step further. The function refers to local variables of this test and must
  // not be called after it ends.
  Cache.SurActualiser = [&] { Cache.Manuels.insert(TCacheLiensFauxVRT::Paire(t1, u1)); };
  // Takes the first entry and, within it, the second piece between "\r\n": the first piece is the
  // missing link, the next is what the re-test found after the computation, now a matter of dates.
  EXPECT_EQ(Lignes(VerifierCache<TVerificateurLienManuelExisteDansCache>("TXiLiensPartie", cOptionVerifCorriger))
                .value(0)
                .section("\r\n", 1, 1),
            QStringLiteral("Le lien partie %1 n'a pas les bonnes dates dans le cache des liens").arg(lien));
  Cache.Intervalles = Annee;
  // The link entered the cache during the previous run and now has the dates of the year, so
  // nothing is left to report.
  EXPECT_EQ(VerifierCache<TVerificateurLienManuelExisteDansCache>("TXiLiensPartie", cOptionVerifCorriger), QString());
  EXPECT_TRUE(Base->XiLiensPartie()->ArticleExiste(lien));
}

// Under management by students, a TD of a class whose links follow its
// students needs its automatic link to each part it shares a student with.
TEST_F(VerificationsCacheLiens, UnLienAutoAbsentDuCacheResteSignale) {
  // The check applies only to classes with this switch on; it is turned off at the end of the test
  // to show it.
  const uint32_t classe = Ressource(GenreVRT::Classe, "K", [](TypeRessource& r) { r.LiensSelonEleves = true; });
  const uint32_t t1 = PartieDeClasse(classe, GenreVRT::TD, "T1");
  const uint32_t t2 = PartieDeClasse(classe, GenreVRT::TD, "T2");
  const uint32_t t3 = PartieDeClasse(classe, GenreVRT::TD, "T3");
  const uint32_t eleve = Eleve("E");
  const uint32_t m1 = Inscrire(eleve, t1);
  const uint32_t m2 = Inscrire(eleve, t2);
  // Another student, alone in t3: this part shares nobody with t1 or t2, so no link to it is
  // expected.
  Inscrire(Eleve("F"), t3);
  // A membership of the class itself, by the same student as t1 and t2. It yields no line, as the
  // check is about the parts.
  Inscrire(eleve, classe);
  // One missing link gives two lines, one from each membership. Each names the part of the tested
  // row first, so the two numbers are swapped.
  EXPECT_EQ(Lignes(VerifierCache<TVerificateurLienAutoExisteDansCache>("TXiRelationRessourceEleve", 0)),
            (QStringList{QStringLiteral("%1> Le lien auto entre les ressources n° %2 et %3n'a pas été calculé dans le cache")
                             .arg(m1)
                             .arg(t1)
                             .arg(t2),
                         QStringLiteral("%1> Le lien auto entre les ressources n° %2 et %3n'a pas été calculé dans le cache")
                             .arg(m2)
                             .arg(t2)
                             .arg(t1)}));

  const QString rapport = VerifierCache<TVerificateurLienAutoExisteDansCache>("TXiRelationRessourceEleve", cOptionVerifCorriger);
  EXPECT_EQ(rapport.count("Correction sans effet après 3 tentatives"), 2) << rapport.toStdString();
  // Two rows with three attempts each: every row has its own bound, and the whole cache is
  // computed again each time.
  EXPECT_EQ(Cache.Actualisations, 6);
  EXPECT_TRUE(Base->XiRelationRessourceEleve()->ArticleExiste(m1));
  EXPECT_TRUE(Base->XiRelationRessourceEleve()->ArticleExiste(m2));

  // A single entry satisfies both rows, since the fake looks up t1 with t2 and t2 with t1 under
  // the same key.
  Cache.Autos.insert(TCacheLiensFauxVRT::Paire(t1, t2));
  EXPECT_EQ(VerifierCache<TVerificateurLienAutoExisteDansCache>("TXiRelationRessourceEleve", 0), QString());
  // The link is missing again, so the empty report that follows can come only from the switch
  // being off.
  Cache.Autos.clear();
  ParEleves = false;
  EXPECT_EQ(VerifierCache<TVerificateurLienAutoExisteDansCache>("TXiRelationRessourceEleve", 0), QString());
  // Turned back on, so that the last run depends on the class's own switch alone.
  ParEleves = true;
  TypeRessource k = Base->XiRessource()->Lire(classe);
  k.LiensSelonEleves = false;
  Base->XiRessource()->ModifierArticle(classe, k);
  EXPECT_EQ(VerifierCache<TVerificateurLienAutoExisteDansCache>("TXiRelationRessourceEleve", 0), QString());
}

// Without a links cache, the cache checks find nothing.
TEST_F(VerificationsRessources, SansCacheDeLiensRienNEstTeste) {
  // Everything that would make the two checks report is in place: the class's switch, two parts
  // with a common student and a part link. Only the cache is absent.
  const uint32_t k1 = Ressource(GenreVRT::Classe, "K1", [](TypeRessource& r) { r.LiensSelonEleves = true; });
  const uint32_t t1 = PartieDeClasse(k1, GenreVRT::TD, "T1");
  const uint32_t t2 = PartieDeClasse(k1, GenreVRT::TD, "T2");
  const uint32_t eleve = Eleve("E");
  Inscrire(eleve, t1);
  Inscrire(eleve, t2);
  LienPartie(t1, t2);
  // Makes sure the premise holds: with a cache in the base, the empty reports below would prove
  // nothing.
  ASSERT_FALSE(Base->GetCacheLiens());
  // Cache is left empty on purpose, so the checks ask the base for it and get nil.
  TSourcesVerificationLiens sources;
  sources.GestionParEleves = [] { return true; };
  std::vector<std::unique_ptr<TVerificationArticle>> v;
  // The sources are passed by value, so the same object can serve the second check.
  v.push_back(std::make_unique<TVerificateurLienManuelExisteDansCache>(sources));
  EXPECT_EQ(Verifier("TXiLiensPartie", std::move(v), cOptionVerifCorriger), QString());
  // The vector was moved from by the call; clearing it gives it a known, empty state before it is
  // filled again.
  v.clear();
  v.push_back(std::make_unique<TVerificateurLienAutoExisteDansCache>(sources));
  EXPECT_EQ(Verifier("TXiRelationRessourceEleve", std::move(v), cOptionVerifCorriger), QString());
}

}  // namespace verifications_ressources_test
}  // namespace ks
