// The parents and guardians fields and table on planning bases with the
// real guardians' services.
#include "importexport/tables/Parents.h"

#include <gtest/gtest.h>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace parents_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportParent>;
using Import = essai::TImportTableEssai<TImportParent>;

// Parents, their logins and their links to students, made through the services.
struct TParentsEssai {
  TPlanningImportEssai& P;
  uint32_t Parent(const QString& ANom, const QString& APrenom, const QString& AAdresse1 = {}, uint32_t ACivilite = 0) {
    TypeResponsable r;
    r.Nom = ANom;
    r.Prenoms = APrenom;
    r.Adresse.Adresse1 = AAdresse1;
    r.NumeroCivilite = ACivilite;
    uint32_t n = 0;
    P.Service<IServiceResponsable>()->CreerSurModele(r, n);
    return n;
  }
  void CAS(uint32_t AParent, const QString& ALogin) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(ALogin);
    P.Service<IServiceResponsable>()->ModifierIdentifiantCAS(AParent, login);
  }
  QString CASDe(uint32_t AParent) { return P.B.RequetesVisu().Responsable->GetIdentifiantCAS(AParent); }
  uint32_t Lien(uint32_t AEleve, uint32_t AParent, uint32_t ANiveau) {
    TypeRelationEleveResponsable r;
    r.NumeroEleve = AEleve;
    r.NumeroResponsable = AParent;
    r.Niveau = ANiveau;
    uint32_t n = 0;
    P.Service<IServiceRelationEleveResponsable>()->CreerSurModele(r, n);
    return n;
  }
  int32_t Nombre() { return TPlanningImportEssai::Nombre(P.B.XiResponsable()); }
};

TEST(Parents, VueDuneTableDeParents) {
  const auto vue = TExportParent::ConstruireListeViewChamps();
  ASSERT_EQ(vue.size(), 31u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'enregistrement"));
  EXPECT_EQ(vue[1].NomRef, QStringLiteral("Parent"));
  EXPECT_EQ(vue[2].NomRef, QStringLiteral("Civilite"));
  EXPECT_EQ(vue[22].NomAffichage, QStringLiteral("Téléphone portable avec indicatif"));
  EXPECT_EQ(vue.back().NomRef, QStringLiteral("Parente"));
  const auto suffixe = TChampImportResponsable::RemplacerRacineListeViewChamps(
      QStringLiteral("Parent1"), QStringLiteral("1"), std::vector<TypeViewImportExportChamp>{{"Parent1", "P", 0}});
  EXPECT_EQ(suffixe.back().NomRef, QStringLiteral("Parente1"));
}

const QStringList cCheminsTrouver{"Parent~IDouNom~CAS", "Parent~IDouNom~NomPrenom~Nom",
                                  "Parent~IDouNom~NomPrenom~Prenom", "Parent~Civilite", "Parent~Coord~AD1",
                                  "Parent~Coord~Email"};

// Namesakes told apart by the first address line, else by a unique civility,
// else a new parent; a parent found by name that holds a CAS login is never
// rebound to the line's.
TEST(Parents, TrouverLeParentDUneLigne) {
  TPlanningImportEssai p;
  TParentsEssai e{p};
  const uint32_t mme = p.Civilite(QStringLiteral("Mme"));
  const uint32_t m = p.Civilite(QStringLiteral("M."));
  const uint32_t a = e.Parent(QStringLiteral("Martin"), QStringLiteral("Anne"), QStringLiteral("1 rue A"), mme);
  const uint32_t b = e.Parent(QStringLiteral("Martin"), QStringLiteral("Anne"), QStringLiteral("2 rue B"), m);
  e.CAS(a, QStringLiteral("cas.a"));
  const int32_t avant = e.Nombre();
  struct Cas {
    QStringList Ligne;
    uint32_t Attendu;  // 0: a new parent; ~0u: refused
  } const cas[] = {
      {{"", "Martin", "Anne", "", "2 rue B", "b@x.fr"}, b},
      {{"", "Martin", "Anne", "Mme", "", "a@x.fr"}, a},
      {{"cas.a", "", "", "", "", "a2@x.fr"}, a},
      {{"cas.z", "Martin", "Anne", "", "1 rue A", "z@x.fr"}, ~0u},
      {{"", "Martin", "Anne", "", "", "n@x.fr"}, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Ligne.join(u'|').toStdString());
    const int32_t parents = e.Nombre();
    Import i(p.B);
    const int32_t acceptes = i.Importer(cCheminsTrouver, {c.Ligne});
    if (c.Attendu == ~0u) {
      EXPECT_EQ(acceptes, 0);
      EXPECT_EQ(e.Nombre(), parents);
      continue;
    }
    EXPECT_EQ(acceptes, 1);
    if (c.Attendu) {
      EXPECT_EQ(p.B.XiResponsable()->Lire(c.Attendu).EMail, c.Ligne[5]);
      EXPECT_EQ(e.Nombre(), parents);
    } else {
      EXPECT_EQ(e.Nombre(), parents + 1);
      EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un parent a été ajouté"))) << i.Rapport().toStdString();
    }
  }
  EXPECT_EQ(e.Nombre(), avant + 1);
  EXPECT_EQ(e.CASDe(a), QStringLiteral("cas.a"));
}

// The CAS login: the same again changes nothing; one another parent holds is
// counted and not set; one the service refuses after the old one was cleared
// gives the old one back; the password is written once, never in the journal.
TEST(Parents, MiseAJourDesIdentifiants) {
  TPlanningImportEssai p;
  TParentsEssai e{p};
  const uint32_t a = e.Parent(QStringLiteral("Durand"), QStringLiteral("Luc"));
  const uint32_t b = e.Parent(QStringLiteral("Petit"), QStringLiteral("Eve"));
  e.CAS(a, QStringLiteral("cas1"));
  e.CAS(b, QStringLiteral("cas2"));
  const QStringList chemins{"Parent~IDouNom~NomPrenom~Nom", "Parent~IDouNom~NomPrenom~Prenom", "Parent~newCAS",
                            "Parent~Mdp"};
  const Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  const essai::TInscriptionJournauxArchiveEssai inscription(journaux.get());
  struct Cas {
    const char *NewCAS, *Mdp;
    const char* CASAttendu;
    bool Erreur, Modifie;
  } const cas[] = {
      {"cas1", "", "cas1", false, false},   // the same login
      {"cas2", "", "cas1", true, false},    // held by the other parent
      {"ca s2", "", "cas1", true, false},   // refused by the service once cleared
      {"cas9", "", "cas9", false, true},    // free
      {"", "motdepasse1", "cas9", false, true},
      {"", "motdepasse1", "cas9", false, false},  // the same password
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.NewCAS);
    Import i(p.B);
    journaux->Evenements.clear();
    EXPECT_EQ(i.Importer(chemins, {{"Durand", "Luc", c.NewCAS, c.Mdp}}), 1);
    EXPECT_EQ(e.CASDe(a), QString::fromLatin1(c.CASAttendu));
    EXPECT_EQ(i.Rapport().contains(QStringLiteral("Id CAS existe déjà")), c.Erreur) << i.Rapport().toStdString();
    EXPECT_EQ(journaux->Evenements.size(), c.Modifie ? 1 : 0);
    for (const QString& ligne : journaux->Evenements) EXPECT_FALSE(ligne.contains(QStringLiteral("motdepasse1")));
  }
  EXPECT_EQ(e.CASDe(b), QStringLiteral("cas2"));
  const uint32_t ligne = p.B.Requetes().Responsable->GetAuthentifiantDeResponsable(a);
  EXPECT_TRUE(p.B.XiAuthentifiant()->Lire(ligne).MotDePasse.EgalAValeurEnClair(QStringLiteral("motdepasse1")));

  // A password below the publication's length is refused by the field; a
  // manual import by someone who is no administrator has no login column.
  Import court(p.B);
  EXPECT_EQ(court.Importer(chemins, {{"Durand", "Luc", "", "court"}}), 0);
  EXPECT_EQ(court.CodesDe(1), (std::vector<int32_t>{CIE_ErreurLectureTuple}));
  Import manuel(p.B, false);
  EXPECT_EQ(manuel.Import->ChercherChampParPath(QStringLiteral("Parent~Mdp")), nullptr);
}

// The students' form: a parent declared with a suffix and linked to a
// student at a level, the link of a level held by another parent moved.
class TImportParentsDEleve : public TImportKS {
  KS_CLASSE(TImportParentsDEleve, TImportKS)
 public:
  explicit TImportParentsDEleve(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}
  uint32_t Eleve = 0;
  uint32_t Niveau = 1;

 protected:
  void DeclarerChamps() override {
    TImportKS::DeclarerChamps();
    FResp = Declarer(std::make_unique<TChampImportResponsable>(
        GetFXiBase(), TSetChampsResponsable{TypeChampsResponsable::trespParente}, false, QStringLiteral("1"),
        QStringLiteral("Parent1")));
  }
  void InitialiserImport(TCorrespondanceImport& ACorresp) override { TImportKS::InitialiserImport(ACorresp); }
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}
  bool ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) override {
    QStringList autres;
    bool modifie = false, cree = false;
    return FResp->ChercherOuCreerEtAssocierUnResponsable(ACorresp, Eleve, autres, modifie, cree, Niveau) != 0;
  }

 private:
  TChampImportResponsable* FResp = nullptr;
};

TEST(Parents, LeNiveauDuLienPasseAuNouveauParent) {
  TPlanningImportEssai p;
  TParentsEssai e{p};
  const uint32_t eleve = p.Eleve(QStringLiteral("Durand"), QStringLiteral("Zoé"));
  const uint32_t mere = e.Parent(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const uint32_t lien = e.Lien(eleve, mere, 1);
  essai::TImportTableEssai<TImportParentsDEleve> i(p.B);
  i.Import->Eleve = eleve;
  EXPECT_EQ(i.Importer({"Parent1~Nom1", "Parent1~Prenom1", "Parent1~Parente1"}, {{"Durand", "Marc", "Père"}}), 1);
  TXiRelationEleveResponsable& liens = *p.B.XiRelationEleveResponsable();
  ASSERT_TRUE(liens.ArticleExiste(lien));
  const TypeRelationEleveResponsable apres = liens.Lire(lien);
  EXPECT_NE(apres.NumeroResponsable, mere);
  EXPECT_EQ(p.B.XiResponsable()->Lire(apres.NumeroResponsable).Prenoms, QStringLiteral("Marc"));
  ASSERT_NE(apres.NumeroLienParente, 0u);
  EXPECT_EQ(p.B.XiLienParente()->Lire(apres.NumeroLienParente).Libelle, QStringLiteral("Père"));
  // Level 2 for the mother: a link of her own.
  i.Import->Niveau = 2;
  EXPECT_EQ(i.Importer({"Parent1~Nom1", "Parent1~Prenom1"}, {{"Durand", "Anne"}}), 1);
  const uint32_t sien = liens.NumeroParEleveEtResponsable(eleve, mere);
  ASSERT_NE(sien, 0u);
  EXPECT_EQ(liens.Lire(sien).Niveau, 2u);
}

const QStringList cColonnesExport{"NUMERO",          "Parent~Civilite",      "Parent~Nom",        "Parent~Prenom",
                                  "Parent~Coord~AD1", "Parent~Coord~Ville",  "Parent~Coord~Pays", "Parent~Coord~Email",
                                  "Parent~Coord~Portable", "Parent~Coord~IndPort", "Parent~Coord~SMS",
                                  "Parent~Coord~CAS"};

// The mobile written without, then with its prefix; exported, read into an
// empty base, exported again: the same lines (the telephone field reads
// digits only, so the mobile is stored without separators here).
TEST(Parents, ExportEtAllerRetour) {
  TPlanningImportEssai source;
  TParentsEssai e{source};
  const uint32_t a = e.Parent(QStringLiteral("Martin"), QStringLiteral("Anne"), QStringLiteral("1 rue A"),
                              source.Civilite(QStringLiteral("Mme")));
  TypeResponsable r = source.B.XiResponsable()->Lire(a);
  r.TelephonePortable = {QStringLiteral("33"), QStringLiteral("0612345678")};
  r.EMail = QStringLiteral("anne@x.fr");
  r.SMSAutorise = true;
  bool cree = false;
  r.Adresse.Ville = ChercherOuCreerLieu(source.B, QStringLiteral("Lyon"), cree);
  r.Adresse.NumeroPays = ChercherOuCreerPays(source.B, QStringLiteral("France"), cree);
  source.Service<IServiceResponsable>()->Modifier(a, r);
  e.CAS(a, QStringLiteral("cas.anne"));
  e.Parent(QStringLiteral("Bernard"), QStringLiteral("Luc"));
  const auto lignes = Export(source.B, cColonnesExport).Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "", "Bernard"}));
  EXPECT_EQ(lignes[1], (QStringList{"2", "Mme", "Martin", "Anne", "1 rue A", "Lyon", "France", "anne@x.fr",
                                    "0612345678", "+33612345678", "O", "cas.anne"}));

  TPlanningImportEssai cible;
  std::vector<QStringList> tuples;
  for (const QStringList& l : lignes) tuples.push_back({l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[10], l[11]});
  Import i(cible.B);
  EXPECT_EQ(i.Importer({"Parent~Civilite", "Parent~IDouNom~NomPrenom~Nom", "Parent~IDouNom~NomPrenom~Prenom",
                        "Parent~Coord~AD1", "Parent~Coord~Ville", "Parent~Coord~Pays", "Parent~Coord~Email",
                        "Parent~Coord~Portable", "Parent~Coord~SMS", "Parent~IDouNom~CAS"},
                       tuples),
            2);
  auto relues = Export(cible.B, cColonnesExport).Lignes();
  // The prefix has no column of its own in the import: only the mobile comes back.
  ASSERT_EQ(relues.size(), 2u);
  relues[1][9] = lignes[1][9];
  EXPECT_EQ(relues, lignes);
}

}  // namespace parents_test
}  // namespace ks
