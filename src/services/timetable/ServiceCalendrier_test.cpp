// The calendars' service: creation with its three periods, the default
// calendar, copies with their source's own periods under free copy names,
// the whole row that cannot move the default, deletion kept by classes.
// A refused call leaves the base as it was.
#include "services/timetable/ServiceCalendrier.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_calendrier_test {

using G = TypeGenreRessource;
using test::TStandServicesKS;

TypeDomaine Semaines(std::initializer_list<std::pair<int32_t, int32_t>> AIntervalles) {
  TypeDomaine d;
  for (const auto& [debut, fin] : AIntervalles) d.AjouterIntervalle(debut, fin);
  return d;
}

// The periods' service as the calendars' service calls it: rows made,
// coloured and deleted in the periods' table; a label in Refuses is refused.
class TServicePeriodeCalendrierEssai : public TObjetInterfacable, public TRefusEssai<IServicePeriode> {
  KS_CLASSE(TServicePeriodeCalendrierEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePeriode)
 public:
  explicit TServicePeriodeCalendrierEssai(TXiPeriode* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  void Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrier, const TypeDomaine& ADomaine,
             const uint32_t& AOrdre, uint32_t& ANumeroCree) override {
    if (Refuses.contains(ALibelle)) throw Exception(QStringLiteral("période refusée"));
    TypePeriode p;
    FTable->InitialiserNouvelArticle(p);
    p.Libelle = ALibelle;
    p.NumeroCalendrier = ANumeroCalendrier;
    p.Domaine = ADomaine;
    p.Ordre = AOrdre;
    ANumeroCree = FTable->CreerArticle(p);
  }
  void ModifierCouleur(uint32_t ANumeroPeriode, TColor ACouleur) override {
    TypePeriode p = FTable->Lire(ANumeroPeriode);
    p.Couleur = ACouleur;
    FTable->ModifierArticle(ANumeroPeriode, p);
  }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauPeriodes, TypeOptionOperationTableau) override {
    for (const uint32_t p : ATableauPeriodes) FTable->SupprimerArticle(p);
    return nullptr;
  }

 private:
  TXiPeriode* FTable;
};

// A base with its services, the periods' fake, and user 7 connected with
// every calendar right (an administrator of this server when asked).
struct TStandCalendriers {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TServicePeriodeCalendrierEssai> Periodes = Nouveau<TServicePeriodeCalendrierEssai>(B.XiPeriode());

  TStandCalendriers() {
    essai::InstallerServiceEssai<IServicePeriode>(*Stand.Proxies, Periodes.get());
    Connecter(GA_Modif, {Droit::CreerCalendriers, Droit::ModifierCalendriers, Droit::SupprimerCalendriers});
    Stand.Journaliser(B.XiCalendrier(), QStringLiteral("cal"));
    Stand.Journaliser(B.XiPeriode(), QStringLiteral("per"));
  }
  void Connecter(uint8_t AProfil, std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, AProfil, TypeEnsembleDroits::De(ADroits));
    Stand.Base.Gestion->Utilisateurs->Administrateurs.clear();
    if (AProfil == GA_Admin) Stand.Base.Gestion->Utilisateurs->Administrateurs = {7};
  }
  IServiceCalendrier& Service() { return *Stand.Local<IServiceCalendrier>(); }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Creer(const QString& ALibelle, bool AParDefaut = false, uint32_t AModele = 0) {
    uint32_t cree = 0;
    const QString leve = Appel([&] { Service().Creer(ALibelle, AModele, AParDefaut, cree); });
    EXPECT_EQ(leve, "") << ALibelle.toStdString();
    return cree;
  }
  // "label weeks order colour" of each period of a calendar, by order.
  QStringList PeriodesDe(uint32_t ACalendrier) {
    QStringList textes;
    for (uint32_t ordre = 1; ordre <= 10; ++ordre) {
      const uint32_t p = B.XiPeriode()->NumeroParCalendrierEtOrdre(ACalendrier, ordre);
      if (p == 0) continue;
      const TypePeriode& r = B.XiPeriode()->Lire(p);
      textes << QStringLiteral("%1 %2 %3 %4").arg(r.Libelle).arg(r.Domaine.Valeur(), 0, 16).arg(r.Ordre).arg(r.Couleur, 0, 16);
    }
    return textes;
  }
  uint32_t Ressource(G AGenre, const QString& ANom, uint32_t ACalendrier) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.NumeroCalendrier = ACalendrier;
    return B.XiRessource()->CreerArticle(r);
  }
};

const QString cStandards[] = {
    QStringLiteral("Semestre 1 %1 1 b5f3b5").arg(Semaines({{1, 15}}).Valeur(), 0, 16),
    QStringLiteral("Semestre 2 %1 2 ffcc99").arg(Semaines({{19, 33}}).Valeur(), 0, 16),
    QStringLiteral("Année complète %1 3 ffff99").arg(Semaines({{1, 15}, {19, 33}}).Valeur(), 0, 16),
};

// A new calendar: its three standard periods; a default one in a base
// without default accepted, a second refused; refusals write nothing.
TEST(ServiceCalendrier, CreationEtSesRefus) {
  TStandCalendriers s;
  const uint32_t annee = s.Creer(QStringLiteral("Année"), true);
  ASSERT_NE(annee, 0u);
  EXPECT_EQ(s.PeriodesDe(annee), QStringList(std::begin(cStandards), std::end(cStandards)));
  EXPECT_EQ(s.B.XiCalendrier()->NumeroCalendrierParDefaut(), annee);

  struct Cas {
    const char* Quoi;
    QString Libelle;
    bool ParDefaut;
    bool AvecDroit;
    QString RefusPeriode;
    const char* Leve;
  };
  const Cas cas[] = {
      {"sans droit", QStringLiteral("X"), false, false, {}, "TResultatBaseDroitsInsuffisants"},
      {"libellé vide", QString(), false, true, {}, "TResultatBaseContexteIncorrect"},
      {"second défaut", QStringLiteral("X"), true, true, {}, "TResultatBaseModificationElementImpossible"},
      {"période refusée", QStringLiteral("X"), false, true, QStringLiteral("Semestre 2"), "Exception: période refusée"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    if (c.AvecDroit)
      s.Connecter(GA_Modif, {Droit::CreerCalendriers});
    else
      s.Connecter(GA_Modif, {Droit::ModifierCalendriers});
    s.Periodes->Refuses = c.RefusPeriode.isEmpty() ? QStringList() : QStringList{c.RefusPeriode};
    s.Stand.Journal.clear();
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] { s.Service().Creer(c.Libelle, 0, c.ParDefaut, cree); }), c.Leve);
    EXPECT_EQ(cree, 0u);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// A copy takes its source's own periods (edited, not the standard ones) and
// the first copy name no calendar has; the copies are answered sorted.
TEST(ServiceCalendrier, DuplicationAvecLesPeriodesDeLaSource) {
  TStandCalendriers s;
  const uint32_t source = s.Creer(QStringLiteral("Lycée"));
  const uint32_t autre = s.Creer(QStringLiteral("Collège"));
  const uint32_t premiere = s.B.XiPeriode()->NumeroParCalendrierEtOrdre(source, 1);
  TypePeriode p = s.B.XiPeriode()->Lire(premiere);
  p.Libelle = QStringLiteral("Trimestre");
  p.Domaine = Semaines({{3, 9}});
  p.Couleur = 0x123456;
  s.B.XiPeriode()->ModifierArticle(premiere, p);
  s.B.XiPeriode()->SupprimerArticle(s.B.XiPeriode()->NumeroParCalendrierEtOrdre(source, 2));
  s.Creer(QStringLiteral("Lycée - Copie"));  // the first copy name is taken

  TCardinalDynArray copies;
  ASSERT_EQ(s.Appel([&] {
              s.Service().DupliquerTableau(TCardinalDynArray{source, autre}, copies,
                                           TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }),
            "");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_LT(copies[0], copies[1]);
  const uint32_t copie = copies[0] == s.B.XiCalendrier()->NumeroParLibelle(QStringLiteral("Collège - Copie"))
                             ? copies[1]
                             : copies[0];
  const QString nom = s.B.XiCalendrier()->Lire(copie).Libelle;
  EXPECT_TRUE(nom.startsWith(QStringLiteral("Lycée - Copie")) && nom.endsWith(QStringLiteral("(2)")))
      << nom.toStdString();
  EXPECT_EQ(s.PeriodesDe(copie), s.PeriodesDe(source));
  EXPECT_EQ(s.PeriodesDe(copie).first(), QStringLiteral("Trimestre %1 1 123456").arg(Semaines({{3, 9}}).Valeur(), 0, 16));
  EXPECT_NE(s.B.XiCalendrier()->NumeroParLibelle(QStringLiteral("Collège - Copie")), 0u);

  // A copy that fails stops the call: the one made before it stays and is answered.
  s.Periodes->Refuses = {QStringLiteral("Trimestre")};
  copies.clear();
  EXPECT_EQ(s.Appel([&] {
              s.Service().DupliquerTableau(TCardinalDynArray{autre, source}, copies,
                                           TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }),
            "Exception: période refusée");
  EXPECT_EQ(copies.size(), 1u);
}

// The whole row keeps the stored ident and default flag; the default moves
// only by ModifierParDefaut, for an administrator: the current default again
// is answered, a base without one gets one, and then only one holds it.
TEST(ServiceCalendrier, LigneEntiereEtCalendrierParDefaut) {
  TStandCalendriers s;
  const uint32_t a = s.Creer(QStringLiteral("A")), b = s.Creer(QStringLiteral("B"));
  TypeCalendrier ligne = s.B.XiCalendrier()->Lire(b);
  ligne.Libelle = QStringLiteral("B2");
  ligne.EstParDefaut = true;
  ligne.Ident = 999;
  ASSERT_EQ(s.Appel([&] { s.Service().Modifier(b, ligne); }), "");
  EXPECT_EQ(s.B.XiCalendrier()->Lire(b).Libelle, QStringLiteral("B2"));
  EXPECT_FALSE(bool(s.B.XiCalendrier()->Lire(b).EstParDefaut));
  EXPECT_FALSE(bool(ligne.EstParDefaut)) << "the client's record takes the stored flag back";

  struct Cas {
    const char* Quoi;
    uint8_t Profil;
    uint32_t Calendrier;
    const char* Leve;
    const char* Repond;
    uint32_t DefautApres;
  };
  const Cas cas[] = {
      {"pas administrateur", GA_Modif, a, "TResultatBaseDroitsInsuffisants", "", 0},
      {"aucun défaut encore", GA_Admin, a, "", "", a},
      {"le défaut actuel", GA_Admin, a, "", "TResultatBaseAffectationCalendrierParDefaut", a},
      {"un autre", GA_Admin, b, "", "", b},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Connecter(c.Profil, {Droit::ModifierCalendriers});
    Ptr<IResultat> resultat;
    EXPECT_EQ(s.Appel([&] { resultat = s.Service().ModifierParDefaut(c.Calendrier); }), c.Leve);
    const TObject* objet = dynamic_cast<const TObject*>(resultat.get());
    EXPECT_EQ(objet ? objet->ClassName() : QString(), c.Repond);
    int defauts = 0;
    for (const uint32_t n : s.B.XiCalendrier()->Numeros()) defauts += bool(s.B.XiCalendrier()->Lire(n).EstParDefaut);
    EXPECT_EQ(defauts, c.DefautApres ? 1 : 0);
    EXPECT_EQ(s.B.XiCalendrier()->NumeroCalendrierParDefaut(), c.DefautApres);
  }
}

// Deletion: a class, TD or option keeps the calendar and its periods; a
// teacher or a room does not (it stops naming it); the default stays.
TEST(ServiceCalendrier, SuppressionSelonCeQuiLeSuit) {
  struct Cas {
    const char* Quoi;
    G Genre;
    bool ParDefaut;
    const char* Leve;
  };
  const Cas cas[] = {
      {"suivi par une promotion", G::Classe, false, "TResultatBaseElementAffecteAAutreElement"},
      {"suivi par un TD", G::TD, false, "TResultatBaseElementAffecteAAutreElement"},
      {"suivi par un enseignant", G::Professeur, false, ""},
      {"suivi par une salle", G::Salle, false, ""},
      {"le calendrier par défaut", G::Salle, true, "TResultatBaseArticleParDefaut"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCalendriers s;
    const uint32_t calendrier = s.Creer(QStringLiteral("C"), c.ParDefaut);
    const uint32_t ressource = s.Ressource(c.Genre, QStringLiteral("R"), calendrier);
    s.Stand.Journal.clear();
    EXPECT_EQ(s.Appel([&] { s.Service().Supprimer(calendrier); }), c.Leve);
    const bool supprime = *c.Leve == 0;
    EXPECT_EQ(s.B.XiCalendrier()->ArticleExiste(calendrier), !supprime);
    EXPECT_EQ(s.B.XiPeriode()->IdentsParCalendrier(calendrier).size(), supprime ? 0u : 3u);
    EXPECT_EQ(s.B.XiRessource()->Lire(ressource).NumeroCalendrier, supprime ? 0u : calendrier);
    if (!supprime) EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// The bulk deletion needs its right before any element; the owners' bulk
// change names each calendar that fails.
TEST(ServiceCalendrier, FormesEnTableau) {
  TStandCalendriers s;
  const uint32_t a = s.Creer(QStringLiteral("A")), b = s.Creer(QStringLiteral("B"));
  s.Ressource(G::Classe, QStringLiteral("1A"), b);
  const uint32_t proprietaire = s.Stand.CopieUtilisateur(12);
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service().ModifierProprietaireTableau(TCardinalDynArray{a, b, 4242}, proprietaire,
                                                                 TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.B.XiCalendrier()->Lire(a).Proprietaire, proprietaire);
  EXPECT_EQ(s.B.XiCalendrier()->Lire(b).Proprietaire, proprietaire);

  s.Connecter(GA_Modif, {Droit::CreerCalendriers});
  EXPECT_EQ(s.Appel([&] {
              s.Service().SupprimerTableau(TCardinalDynArray{a}, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }),
            "TResultatBaseDroitsInsuffisants");
  s.Connecter(GA_Modif, {Droit::SupprimerCalendriers});
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service().SupprimerTableau(TCardinalDynArray{a, b},
                                                      TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }),
            "");
  EXPECT_FALSE(s.B.XiCalendrier()->ArticleExiste(a));
  EXPECT_TRUE(s.B.XiCalendrier()->ArticleExiste(b));
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
}

}  // namespace service_calendrier_test
}  // namespace ks
