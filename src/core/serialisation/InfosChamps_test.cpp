#include "core/serialisation/InfosChamps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ChainesCourtes.h"

namespace ks::essai {

enum class TypeCote : uint8_t { a, b };
KS_TYPE_ENUM(TypeCote, a, b)

struct TypePoint {
  int32_t X;
  int32_t Y;
};
KS_TYPE_RECORD(TypePoint, X, Y)

struct TypeFicheEleve {
  uint32_t Numero;
  TypeChaineCourte25 Nom;
  TDateTime Date;
  TypePoint Position;
  TTableauEnum<TypeCote, TypePoint> Tab;
  int32_t Signe;
  int8_t Petit;
  std::vector<uint8_t> Blob;
  double Reel;
  QString Texte;
};
KS_TYPE_RECORD(TypeFicheEleve, Numero, Nom, Date, Position, Tab, Signe, Petit, Blob, Reel, Texte)

}  // namespace ks::essai

namespace ks {
namespace {

using namespace essai;

TEST(Comparateurs, FonctionsDeBase) {
  struct Cas {
    const char* nom;
    int32_t r;
    int32_t attendu;
  };
  const double un = 1.0, unPresque = 1.0 + 1e-13, deux = 2.0, zero = 0.0, minuscule = 5e-13;
  const uint32_t grand = 0xFFFFFFFF, nul = 0;
  const int32_t moinsUn = -1, cent = 100;
  const std::vector<uint8_t> vide, unOctet{1}, ab{1, 2}, ac{1, 3};
  const TGUID g1 = TGUID::Lire("{00000001-0000-0000-0000-000000000000}");
  const TGUID g2 = TGUID::Lire("{00000000-0000-0000-0000-000000000001}");
  const QString texteA = "abc", texteB = "ABC";
  const Cas cas[] = {
      {"Real within tolerance", TBaseComparer::ComparerReal(&un, &unPresque), 0},
      {"Real near zero", TBaseComparer::ComparerReal(&zero, &minuscule), 0},
      {"Real apart", TBaseComparer::ComparerReal(&un, &deux), -1},
      {"Date is exact", TBaseComparer::ComparerDate(&un, &unPresque), -1},
      {"Cardinal unsigned", TBaseComparer::ComparerCardinal(&grand, &nul), 1},
      {"Integer signed", TBaseComparer::ComparerInteger(&moinsUn, &cent), -1},
      {"Blob empty / one byte", TBaseComparer::ComparerBlob(&vide, &unOctet), -1},
      {"Blob both empty", TBaseComparer::ComparerBlob(&vide, &vide), 0},
      {"Blob same length", TBaseComparer::ComparerBlob(&ac, &ab), 1},
      {"GUID byte by byte", TBaseComparer::ComparerTGUID(&g1, &g2), 1},
      {"Texte without case", TBaseComparer::ComparerTexte(&texteA, &texteB), 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.r, c.attendu) << c.nom;
}

TEST(Comparateurs, LesDefautsSuiventLeTypeEtSontMemorises) {
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<uint32_t>(), 4), &TBaseComparer::ComparerCardinal);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<TDateTime>(), 8), &TBaseComparer::ComparerDate);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<double>(), 8), &TBaseComparer::ComparerReal);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<int8_t>(), 1), &TBaseComparer::ComparerByte);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<QString>(), 8), &TBaseComparer::ComparerTexte);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<TypeCote>(), 1), &TBaseComparer::ComparerByte);
  EXPECT_EQ(GetComparateurParDefaut(TypeInfo<TypePoint>(), 8), nullptr);
  EXPECT_EQ(GetComparateurParDefaut(nullptr, 4), nullptr);
  EXPECT_EQ(GetSerialiseurParDefaut(TypeInfo<QString>(), 8), &TBaseSerialiseur::SerialiserString);
  EXPECT_EQ(GetSerialiseurParDefaut(TypeInfo<TDateTime>(), 8), &TBaseSerialiseur::SerialiserTDateTime);
  EXPECT_EQ(GetSerialiseurParDefaut(TypeInfo<int16_t>(), 2), nullptr);
  EXPECT_EQ(GetStringReprParDefaut(TypeInfo<int32_t>(), 4), nullptr) << "only an attribute gives one";

  // The first size asked for a type decides; the cache ignores later sizes.
  struct TypeTaille {
    int16_t V;
  };
  static const TTypeInfo entierSansEntree = [] {
    TTypeInfo t = *TypeInfo<int16_t>();
    t.Nom = "TypeEntierMaison";
    return t;
  }();
  const TComparateur_ premier = GetComparateurParDefaut(&entierSansEntree, 1);
  EXPECT_EQ(premier, &TBaseComparer::ComparerByte);
  EXPECT_EQ(GetComparateurParDefaut(&entierSansEntree, 4), premier);
}

TEST(InfosChamps, DecritLesChampsImbriquesEtLesPositionsDesTableaux) {
  auto infos = TInfosChamps::CreerInfosChamps(TypeInfo<TypeFicheEleve>());
  struct Attendu {
    const char* nom;
    std::size_t offset;
    TTypeKind kind;
  };
  const Attendu attendus[] = {
      {"Numero", offsetof(TypeFicheEleve, Numero), TTypeKind::tkInteger},
      {"Nom", offsetof(TypeFicheEleve, Nom), TTypeKind::tkRecord},
      {"Nom.FLongueur", offsetof(TypeFicheEleve, Nom) + offsetof(TypeChaineCourte25, FLongueur), TTypeKind::tkInteger},
      {"Nom.FCaracteres", offsetof(TypeFicheEleve, Nom) + offsetof(TypeChaineCourte25, FCaracteres), TTypeKind::tkArray},
      {"Nom.FCaracteres[0]", offsetof(TypeFicheEleve, Nom) + 2, TTypeKind::tkWChar},
      {"Nom.FCaracteres[24]", offsetof(TypeFicheEleve, Nom) + 2 + 48, TTypeKind::tkWChar},
      {"Date", offsetof(TypeFicheEleve, Date), TTypeKind::tkFloat},
      {"Position.Y", offsetof(TypeFicheEleve, Position) + offsetof(TypePoint, Y), TTypeKind::tkInteger},
      {"Tab", offsetof(TypeFicheEleve, Tab), TTypeKind::tkArray},
      {"Tab[a]", offsetof(TypeFicheEleve, Tab), TTypeKind::tkRecord},
      {"Tab[b].X", offsetof(TypeFicheEleve, Tab) + sizeof(TypePoint), TTypeKind::tkInteger},
      {"Blob", offsetof(TypeFicheEleve, Blob), TTypeKind::tkDynArray},
  };
  for (const Attendu& a : attendus) {
    TInfoChamp* c = infos->GetInfoChamp(a.nom);
    ASSERT_TRUE(c) << a.nom;
    EXPECT_EQ(c->FOffset, int32_t(a.offset)) << a.nom;
    EXPECT_EQ(c->FTypeKind, a.kind) << a.nom;
  }
  EXPECT_EQ(infos->GetInfoChamp("tab[B].x"), infos->GetInfoChamp("Tab[b].X")) << "names in any case";
  EXPECT_EQ(infos->GetInfoChamp("Tab[b]")->FParent, infos->GetInfoChamp("Tab"));
  EXPECT_EQ(infos->GetInfoChamp("Tab")->FValeursEnum, (QStringList{"a", "b"}));
  EXPECT_EQ(infos->GetInfoChamp("Nom.FCaracteres")->FValeursEnum.size(), 25);
  EXPECT_EQ(infos->GetInfoChamp("Blob")->FComparateur, &TBaseComparer::ComparerBlob);
  EXPECT_FALSE(infos->GetInfoChamp("Absent"));
  EXPECT_EQ(infos->GetInfoChamp("Numero")->ToString(), "Numero @0 : tkInteger");

  const auto parPosition = infos->GetChamps("Tab[*].X");
  ASSERT_EQ(parPosition.size(), 2u);
  EXPECT_EQ(parPosition[0], infos->GetInfoChamp("Tab[a].X"));
  EXPECT_EQ(parPosition[1], infos->GetInfoChamp("Tab[b].X"));
  const auto sansChamp = infos->GetChamps("Tab[*].Z");
  EXPECT_EQ(sansChamp, (std::vector<TInfoChamp*>{nullptr, nullptr}));
  EXPECT_TRUE(infos->GetChamps("Numero[*]").empty()) << "not an array";
  EXPECT_EQ(infos->GetChamps("Signe"), std::vector<TInfoChamp*>{infos->GetInfoChamp("Signe")});
}

TEST(InfosChamps, ContenuEtFiltres) {
  auto infos = TInfosChamps::CreerInfosChamps(TypeInfo<TypeFicheEleve>());
  TypeFicheEleve fiche{};
  fiche.Numero = 7;
  fiche.Nom = "Durand";
  fiche.Tab[TypeCote::b].X = 3;
  EXPECT_EQ(infos->GetInfoChamp("Nom")->StrContenuChamp(&fiche), "Durand");
  EXPECT_EQ(infos->GetInfoChamp("Numero")->StrContenuChamp(&fiche), "7");
  EXPECT_EQ(infos->GetInfoChamp("Tab[b].X")->StrContenuChamp(&fiche), "3");
  fiche.Nom.FLongueur = 99;
  EXPECT_EQ(infos->GetInfoChamp("Nom")->StrContenuChamp(&fiche), "<Invalide, exception dans TInfoChamp.StrContenuChamp>");
  fiche.Nom = "Durand";

  TDebugStream brut, standard;
  infos->AjouterNomsChamps(brut, TypeModeFiltreChamps::mfRaw);
  infos->AjouterStrContenu(&fiche, standard, TypeModeFiltreChamps::mfStd);
  const QStringList noms = TDebugStream::Decoder(brut.Memory(), brut.Size());
  EXPECT_EQ(noms.size(), int(infos->Champs().size()));
  const QStringList contenus = TDebugStream::Decoder(standard.Memory(), standard.Size());
  // The short string shows as one line (its parts are hidden); records without
  // representation show as their leaves.
  std::vector<QString> retenus;
  for (const auto& c : infos->Champs())
    if (c->ChampRetenu(TypeModeFiltreChamps::mfStd)) retenus.push_back(c->FNomChamp);
  EXPECT_NE(std::find(retenus.begin(), retenus.end(), "Nom"), retenus.end());
  EXPECT_EQ(std::find(retenus.begin(), retenus.end(), "Nom.FLongueur"), retenus.end());
  EXPECT_EQ(std::find(retenus.begin(), retenus.end(), "Position"), retenus.end());
  EXPECT_NE(std::find(retenus.begin(), retenus.end(), "Position.X"), retenus.end());
  EXPECT_EQ(contenus.size(), int(retenus.size()));

  TDebugStream inexistant;
  infos->AjouterContenuInexistant(inexistant, TypeModeFiltreChamps::mfStd);
  EXPECT_EQ(TDebugStream::Decoder(inexistant.Memory(), inexistant.Size()), QStringList(contenus.size(), "<>"));
}

TEST(DebugStream, DecodeCeQuIlAEcrit) {
  TDebugStream s;
  s.AjouterChaine("un");
  s.AjouterChaine("");
  s.AjouterChaine("trois é");
  EXPECT_EQ(TDebugStream::Decoder(s.Memory(), s.Size()), (QStringList{"un", "", "trois é"}));
  const uint8_t tronque[] = {10, 0, 0, 0, 'a'};
  EXPECT_TRUE(TDebugStream::Decoder(tronque, sizeof tronque).isEmpty()) << "a count past the end stops";
}

TEST(ComparateurChamps, TrieSelonLaListeDeChamps) {
  auto infos = TInfosChamps::CreerInfosChamps(TypeInfo<TypeFicheEleve>());
  TComparateurChamps comparateur;
  comparateur.CreerDepuisChamps({"Nom", "!Date"}, *infos);
  EXPECT_EQ(comparateur.ToString(), "[Nom, !Date]");
  TypeFicheEleve a{}, b{};
  a.Nom = "martin";
  b.Nom = "MARTIN";
  a.Date = 45000;
  b.Date = 45001;
  EXPECT_EQ(comparateur.ComparerArticles(&a, &b), 1) << "equal names: the latest date first";
  EXPECT_EQ(comparateur.ComparerArticles(&a, &b, 1), 0) << "only the first field";
  b.Nom = "Nadal";
  EXPECT_EQ(comparateur.ComparerArticles(&a, &b), -1);

  struct CasSigne {
    const char* champ;
    std::function<void(TypeFicheEleve&, TypeFicheEleve&)> remplir;
    int32_t attendu;
  };
  const CasSigne cas[] = {
      {"Numero", [](auto& x, auto& y) { x.Numero = 0xFFFFFFFF; y.Numero = 0; }, 1},
      {"Signe", [](auto& x, auto& y) { x.Signe = -1; y.Signe = 0; }, -1},
      {"Petit", [](auto& x, auto& y) { x.Petit = -1; y.Petit = 127; }, 1},
      {"Reel", [](auto& x, auto& y) { x.Reel = 1.0; y.Reel = 1.0 + 1e-13; }, 0},
      {"Texte", [](auto& x, auto& y) { x.Texte = "é"; y.Texte = "f"; }, -1},
  };
  for (const CasSigne& c : cas) {
    TComparateurChamps un;
    un.CreerDepuisChamps({c.champ}, *infos);
    TypeFicheEleve x{}, y{};
    c.remplir(x, y);
    EXPECT_EQ(un.ComparerArticles(&x, &y), c.attendu) << c.champ;
  }
}

TEST(ComparateurChamps, UnChampInconnuOuSansComparaisonEstRefuse) {
  auto infos = TInfosChamps::CreerInfosChamps(TypeInfo<TypeFicheEleve>());
  TComparateurChamps comparateur;
  comparateur.CreerDepuisChamps({"Numero"}, *infos);
  try {
    comparateur.CreerDepuisChamps({"Numero", "Inconnu"}, *infos);
    FAIL();
  } catch (const EExceptionErreurCreationIndex& e) {
    EXPECT_EQ(e.Message(),
              "Erreur lors de la création de l'index : Champ \"Inconnu\" inexistant ou infos RTTI non renseignées ! : ");
  }
  EXPECT_EQ(comparateur.NbChamps(), 0);
  try {
    comparateur.CreerDepuisChamps({"Position"}, *infos);
    FAIL();
  } catch (const EExceptionErreurCreationIndex& e) {
    EXPECT_EQ(e.Message(), "Erreur lors de la création de l'index : par de comparateur pour le champ \"Position\"");
  }
  comparateur.CreerDepuisInfosChamps(infos->GetChamps("Tab[*].X"));
  EXPECT_EQ(comparateur.ToString(), "[Tab[a].X, Tab[b].X]");
  EXPECT_EQ(comparateur.GetChamps().size(), 2u);
}

}  // namespace
}  // namespace ks
