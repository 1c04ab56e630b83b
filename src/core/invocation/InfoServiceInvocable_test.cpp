/*
 * Checks that a description built from a declaration table has the expected method numbers, 32-bit
 * offsets, modes and serialisers, that it survives a trip through a binary stream, and that its
 * serialisers write and read values in a fixed form. The fixture registers the test interfaces and
 * classes, then builds a new description before each test, so a test may change its own. Most
 * checks go through a bench holding a formatter and its memory stream: write, compare the bytes,
 * rewind, read back. Hostile or truncated streams must be refused without disturbing the target,
 * and the expected numbers are those of the 32-bit frame, not of this process.
 */
#include "core/invocation/InfoServiceInvocable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InterfacesEssaiDescriptions.h"
#include "core/objects/Exception.h"
#include "core/objects/TableauBooleens.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/TypesEssaiDescriptions.h"

namespace ks {

namespace infoservice_test {

struct TypeCompactEssai {
  uint8_t A;
  double B;
};
// The attribute packs the 32-bit layout alone; the C++ struct keeps its usual alignment. B then
// sits at 1 and the record takes 1 + 8 = 9 bytes.
KS_TYPE_RECORD_AVEC(TypeCompactEssai, (TAttributs{std::make_shared<const TAttributRecordCompact>()}), A, B)
struct TypeAligneEssai {
  uint8_t A;
  double B;
};
// The same fields without the attribute: B moves to 8 and the record takes 16 bytes.
KS_TYPE_RECORD(TypeAligneEssai, A, B)
struct TypeEtenduEssai {
  uint8_t A;
  Extended E;
};
// Shows the cap on alignment: Extended takes 10 bytes but is aligned on 8, so E runs from 8 to 18
// and the record is rounded up to 24.
KS_TYPE_RECORD(TypeEtenduEssai, A, E)
struct TypeImbriqueEssai {
  uint8_t A;
  TypePetitEssai P;
};
// A nested record is aligned as its widest field, not by its size: P has 4 bytes but holds two
// SmallInt, so it starts at 2 and the whole takes 6.
KS_TYPE_RECORD(TypeImbriqueEssai, A, P)

// An object of another class than the parameter's.
class TAutreObjetEssai : public TObjetSerialisable {
  KS_CLASSE(TAutreObjetEssai, TObjetSerialisable)
 public:
  // False by default so that an instance can live on the stack, as intrus does below, with no
  // reference count deleting it.
  explicit TAutreObjetEssai(bool AutoLiberation = false) : TObjetSerialisable(AutoLiberation) {}
};

QString NomClasse(ISerialisateurParametre* ASerialisateur) {
  // A cast across from the interface to the object behind it. A nil serialiser gives nil here as
  // well, so a missing one shows up as a readable name in a failed comparison.
  auto* objet = dynamic_cast<TObject*>(ASerialisateur);
  return objet ? objet->ClassName() : QStringLiteral("nil");
}

QByteArray OctetsDe(test::Banc<TBinaryFormatter>& ABanc) {
  // A copy of the bytes, so that they can still be compared after the bench has been rewound or
  // loaded with something else.
  return QByteArray(reinterpret_cast<const char*>(ABanc.flux->Memory()), qsizetype(ABanc.flux->Size()));
}

}  // namespace infoservice_test

using namespace infoservice_test;

class InfoServiceInvocable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the search for the interface's code below, which finds what this registers.
    EnregistrerInterfaces_InterfacesEssaiDescriptions();
    TObjetEssai::Class().DeclarerMetaInfoClasse();
    TAutreObjetEssai::Class().DeclarerMetaInfoClasse();
    // Built again for each test: some tests set authorisations or replace serialisers in it, and
    // those changes must not reach the next one.
    Description = Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceEssaiDescriptions::IID)->Declaration);
  }
  // Gives nil for an unknown name, which Parametre below dereferences at once: its AMethode must
  // exist, while ANom may be absent. The pointers returned belong to Description.
  TInfoMethodeServiceInvocable* Methode(const char* ANom) { return Description->GetInfoMethodeDeNom(ANom); }
  TInfoParametreServiceInvocable* Parametre(const char* AMethode, const char* ANom) {
    return Methode(AMethode)->GetInfoParametre(ANom);
  }

  Ptr<TInfoServiceInvocableAuto> Description;
};

// --- building from a declaration ----------------------------------------------------

TEST_F(InfoServiceInvocable, LesMethodesSontNumeroteesApresLesTroisDeIInterface) {
  EXPECT_EQ(Description->GetNomService(), "IServiceEssaiDescriptions");
  EXPECT_EQ(Description->GetGuidService(), IServiceEssaiDescriptions::IID);
  // Sans, Resultat, Booleen, Numero, Petit, Formes and Valeurs, after the three of IInterface.
  EXPECT_EQ(Description->GetNombreMethodes(), 3 + 7);
  const char* noms[] = {"QueryInterface", "_AddRef", "_Release", "Sans", "Resultat", "Booleen", "Numero", "Petit"};
  // Stack bytes of the three IInterface methods, with the interface pointer counted:
  // QueryInterface takes it plus two addresses, 3 x 4 = 12, the other two take it alone. Their
  // arguments are not described, hence the count of 0 below.
  const int32_t tailles[] = {12, 4, 4};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Description->GetInfoMethodeDIndice(i)->Nom, noms[i]) << i;
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Description->GetInfoMethodeDIndice(i)->TaillePile, tailles[i]);
    EXPECT_EQ(Description->GetInfoMethodeDIndice(i)->NombreParametres(), 0);
  }
  // An accented letter is another letter, not another case of the same one, so this name must not
  // find Resultat.
  EXPECT_EQ(Description->GetInfoMethodeDeNom("rÉsultat"), nullptr) << "the name compared ignoring case only";
  EXPECT_EQ(Description->GetInfoMethodeDeNom("RESULTAT"), Description->GetInfoMethodeDIndice(4));
  EXPECT_EQ(Description->GetInfoMethodeDeNom("Absente"), nullptr);
}

TEST_F(InfoServiceInvocable, LaTrameDeChaqueMethodeSuitLesReglesDuPassage) {
  using M = TypeModeParametre;
  const TypeModesParametre E{M::mpEntrant}, S{M::mpSortant}, ES{M::mpEntrant, M::mpSortant},
      ER{M::mpEntrant, M::mpParReference}, SR{M::mpSortant, M::mpParReference},
      ESR{M::mpEntrant, M::mpSortant, M::mpParReference};
  struct CasMethode {
    const char* Nom;
    int32_t TaillePile, OffsetInterface;
    bool DansEax;
  };
  // Arguments start at 8, after the register result and the return address. Sans has only the
  // interface: 4 bytes at 8. Resultat returns through memory, so the address of its result takes 8
  // and pushes the interface to 12; with ATexte at 16 the arguments end at 20, and 20 - 8 = 12.
  // Formes ends at 48, hence 40. A result in the register, as in Numero, takes no stack.
  const CasMethode methodes[] = {
      {"Sans", 4, 8, false},     {"Resultat", 12, 12, false}, {"Booleen", 8, 8, true},
      {"Numero", 4, 8, true},    {"Petit", 4, 8, true},       {"Formes", 40, 8, false},
  };
  for (const CasMethode& c : methodes) {
    TInfoMethodeServiceInvocable* m = Methode(c.Nom);
    EXPECT_EQ(m->TaillePile, c.TaillePile) << c.Nom;
    EXPECT_EQ(m->OffsetInterface, c.OffsetInterface) << c.Nom;
    EXPECT_EQ(m->ResultatDansEax, c.DansEax) << c.Nom;
  }
  struct CasParametre {
    const char* Methode;
    const char* Nom;
    int32_t Offset;
    TypeModesParametre Modes;
    const char* Classe;
    int32_t IndiceTrame;
  };
  // A register result has Offset 0 and is not by reference; one returned through memory has the
  // offset of its address. In Formes each offset is the previous one plus the bytes on the stack:
  // AReel 12 + 8 = 20, AFiche by address 20 + 4 = 24, ATexte 28, ANumeros 28 + 8 = 36. IndiceTrame
  // counts slots instead: Resultat has its result at 0, the interface at 1 and ATexte at 2, while
  // Formes, without a result, starts its parameters at 1.
  const CasParametre parametres[] = {
      {"Resultat", "Result", 8, SR, "TSerialisateurParametreInterface", 0},
      {"Resultat", "ATexte", 16, E, "TSerialisateurParametreString", 2},
      {"Booleen", "Result", 0, S, "TSerialisateurParametreRaw", 0},
      {"Booleen", "AValeur", 12, E, "TSerialisateurParametreRaw", 2},
      {"Numero", "Result", 0, S, "TSerialisateurParametreRaw", 0},
      {"Petit", "Result", 0, S, "TSerialisateurParametreRecord", 0},
      {"Formes", "AReel", 12, E, "TSerialisateurParametreRaw", 1},
      {"Formes", "AFiche", 20, ER, "TSerialisateurParametreRecord", 2},
      {"Formes", "ATexte", 24, E, "TSerialisateurParametreString", 3},
      {"Formes", "ANumeros", 28, E, "TSerialisateurParametreTableauOuvert", 4},
      {"Formes", "AEntier", 36, ESR, "TSerialisateurParametreRaw", 5},
      {"Formes", "ATotal", 40, SR, "TSerialisateurParametreRaw", 6},
      {"Formes", "AObjet", 44, ES, "TSerialisateurParametreObject", 7},
  };
  for (const CasParametre& c : parametres) {
    const TInfoParametreServiceInvocable* p = Parametre(c.Methode, c.Nom);
    ASSERT_NE(p, nullptr) << c.Methode << "." << c.Nom;
    EXPECT_EQ(p->Offset, c.Offset) << c.Methode << "." << c.Nom;
    EXPECT_EQ(p->Modes, c.Modes) << c.Methode << "." << c.Nom;
    EXPECT_EQ(NomClasse(p->Serialisateur.get()), c.Classe) << c.Methode << "." << c.Nom;
    EXPECT_EQ(p->IndiceTrame, c.IndiceTrame) << c.Methode << "." << c.Nom;
  }
  // An open array takes two 4-byte slots, its address and the number of its last element, which is
  // why the next parameter is at 36 and not 32.
  EXPECT_EQ(Parametre("Formes", "ANumeros")->TailleSurPile(), 8);
  // AObjet comes back although it is not by reference: the callee changes the fields of the
  // caller's object, and the pointer stays the same.
  EXPECT_TRUE(Parametre("Formes", "AObjet")->RetourSurPlace());
  EXPECT_EQ(Methode("Formes")->IndiceTrameInterface(), 0);
  EXPECT_EQ(Methode("Resultat")->IndiceTrameInterface(), 1);
}

TEST_F(InfoServiceInvocable, UneDeclarationSansTypeEstRefuseeEnNommantLInterfaceLaMethodeEtLeParametre) {
  // Static because the constexpr table of methods below stores its address, and a constant
  // expression may only hold the address of an object with static storage.
  static constexpr TDeclarationParametre parametres[] = {
      {"ABon", {}, &TypeInfo<int32_t>},
      {"AInconnu", {}, +[]() -> const TTypeInfo* { return nullptr; }},
  };
  // A nil result type is legitimate and means a procedure, so the refusal can come only from
  // AInconnu.
  static constexpr TDeclarationMethode methodes[] = {{"Faire", nullptr, parametres, 2}};
  const TDeclarationInterface declaration{IServiceEssaiDescriptions::IID, "IEssaiIncomplete", nullptr, methodes, 1};
  const QString message = test::MessageDe([&] { Nouveau<TInfoServiceInvocableAuto>(&declaration); });
  EXPECT_TRUE(message.contains("IEssaiIncomplete") && message.contains("Faire") && message.contains("AInconnu"))
      << message.toStdString();
  // MessageDe answers this text when nothing was raised, so the check is simply that a nil table
  // raises.
  EXPECT_NE(test::MessageDe([&] { Nouveau<TInfoServiceInvocableAuto>(nullptr); }), "pas d'exception");
}

TEST_F(InfoServiceInvocable, MethodesSansSortieDistingueLesSortiesPuresDesVar) {
  static constexpr TDeclarationParametre valeur[] = {{"A", {}, &TypeInfo<int32_t>}};
  static constexpr TDeclarationParametre var[] = {{"A", {TypeDrapeauParametre::pfVar}, &TypeInfo<int32_t>}};
  static constexpr TDeclarationMethode avecVar[] = {{"Lire", nullptr, valeur, 1}, {"Changer", nullptr, var, 1}};
  const TDeclarationInterface declaration{IServiceEssaiDescriptions::IID, "IEssaiVar", nullptr, avecVar, 2};
  Ptr<TInfoServiceInvocableAuto> d = Nouveau<TInfoServiceInvocableAuto>(&declaration);
  // Changer has a var parameter, which goes and comes back: the strict question refuses it, the
  // other accepts it because what comes back also went.
  EXPECT_FALSE(d->MethodesSansSortie(true));
  EXPECT_TRUE(d->MethodesSansSortie(false));
  // ATotal of Formes and the results are pure outputs, so this description fails even the lenient
  // question.
  EXPECT_FALSE(Description->MethodesSansSortie(false)) << "out and results come back without going";
  static constexpr TDeclarationMethode sansRien[] = {{"Lire", nullptr, valeur, 1}};
  const TDeclarationInterface simple{IServiceEssaiDescriptions::IID, "IEssaiSimple", nullptr, sansRien, 1};
  EXPECT_TRUE(Nouveau<TInfoServiceInvocableAuto>(&simple)->MethodesSansSortie(true));
}

TEST_F(InfoServiceInvocable, UnNomPointeDesigneLesSousParametresDuPlusInterieurAuParametre) {
  TInfoMethodeServiceInvocable* m = Methode("Valeurs");
  TypeListeInfoParametresServiceInvocable liste;
  // The parts are compared ignoring case. Elements is the name the array's serialiser gives to the
  // single description that stands for all its elements, hence PlusieursParametres on it below.
  m->GetListeInfoParametreDeNom("afiches.ELEMENTS.Nom", liste);
  ASSERT_EQ(liste.Nombre(), 3);
  EXPECT_EQ(liste[0]->Nom, "Nom");
  EXPECT_EQ(liste[1]->Nom, "Elements");
  EXPECT_TRUE(liste[1]->PlusieursParametres);
  EXPECT_EQ(liste[2]->Nom, "AFiches");
  // The list only borrows descriptions that belong to the method and to its serialisers. If it
  // owned them, its destruction would delete parts of the description under test.
  EXPECT_FALSE(liste.FProprietaireInfoParametres);
  // The four ways to miss: an unknown parameter, an unknown field, an array asked for something
  // other than Elements, and a value with no parts at all.
  for (const char* absent : {"Absent", "AFiches.Elements.Absent", "AFiches.Autre", "AEntier.Champ"})
    EXPECT_EQ(m->GetInfoParametre(absent), nullptr) << absent;

  Ptr<ISerialisateurParametre> remplacant = Nouveau<TSerialisateurParametreRaw>(4);
  SetSerialisateurParametre(Description.get(), "Valeurs", "AFiches.Elements.Numero", remplacant);
  // Looked up again by name to show that the serialiser was replaced inside the description
  // itself, deep in the array's element, and not in a copy.
  EXPECT_EQ(m->GetInfoParametre("AFiches.Elements.Numero")->Serialisateur, remplacant);
  EXPECT_THROW(SetSerialisateurParametre(Description.get(), "Valeurs", "AAbsent", remplacant), Exception);
  EXPECT_THROW(SetSerialisateurParametre(Description.get(), "Absente", "AEntier", remplacant), Exception);
}

// --- the description on the wire ----------------------------------------------------

TEST_F(InfoServiceInvocable, UneDescriptionEcriteSeRelitALIdentique) {
  // Different from the default of 0, so that a reader that dropped this field would be noticed.
  Description->GetInfoMethodeDeNom("Formes")->AutorisationsSpeciales = 12;
  test::Banc<TBinaryFormatter> banc;
  Description->Serialiser(banc.formateur, TFSTout::Class());
  const QByteArray octets = OctetsDe(banc);

  // The plain class, which has no declaration table: whatever it answers below comes from the
  // stream alone.
  Ptr<TInfoServiceInvocable> relue = Nouveau<TInfoServiceInvocable>();
  banc.Relire();
  relue->Deserialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(relue->GetGuidService(), Description->GetGuidService());
  EXPECT_EQ(relue->GetNomService(), Description->GetNomService());
  ASSERT_EQ(relue->GetNombreMethodes(), Description->GetNombreMethodes());
  for (int32_t i = 0; i < relue->GetNombreMethodes(); ++i) {
    const TInfoMethodeServiceInvocable* a = Description->GetInfoMethodeDIndice(i);
    const TInfoMethodeServiceInvocable* b = relue->GetInfoMethodeDIndice(i);
    EXPECT_EQ(b->Nom, a->Nom);
    EXPECT_EQ(b->TaillePile, a->TaillePile) << a->Nom.toStdString();
    EXPECT_EQ(b->ResultatDansEax, a->ResultatDansEax) << a->Nom.toStdString();
    EXPECT_EQ(b->AutorisationsSpeciales, a->AutorisationsSpeciales) << a->Nom.toStdString();
    EXPECT_EQ(b->OffsetInterface, a->OffsetInterface) << a->Nom.toStdString();
    ASSERT_EQ(b->NombreParametres(), a->NombreParametres()) << a->Nom.toStdString();
    for (int32_t k = 0; k < a->NombreParametres(); ++k) {
      const TInfoParametreServiceInvocable* pa = a->GetIEmeInfoParametre(k);
      const TInfoParametreServiceInvocable* pb = b->GetIEmeInfoParametre(k);
      EXPECT_EQ(pb->Nom, pa->Nom);
      EXPECT_EQ(pb->Offset, pa->Offset) << pa->Nom.toStdString();
      EXPECT_EQ(pb->Modes, pa->Modes) << pa->Nom.toStdString();
      // The slot is not among the values written, so equality here shows that reading computes it
      // again from the order of the parameters and the presence of a result.
      EXPECT_EQ(pb->IndiceTrame, pa->IndiceTrame) << pa->Nom.toStdString();
      EXPECT_EQ(NomClasse(pb->Serialisateur.get()), NomClasse(pa->Serialisateur.get())) << pa->Nom.toStdString();
      EXPECT_EQ(pb->Serialisateur->TailleMemoire(), pa->Serialisateur->TailleMemoire()) << pa->Nom.toStdString();
    }
  }
  // Fields inside an array's element travel too. Note comes after a Cardinal at 0 and a string at
  // 4, hence 8.
  EXPECT_EQ(relue->GetInfoMethodeDeNom("Valeurs")->GetInfoParametre("AFiches.Elements.Note")->Offset, 8);
  test::Banc<TBinaryFormatter> encore;
  relue->Serialiser(encore.formateur, TFSTout::Class());
  // Covers what the loop above does not compare, such as the nested descriptions held by the
  // serialisers.
  EXPECT_EQ(OctetsDe(encore), octets) << "written again: the same bytes";
}

TEST_F(InfoServiceInvocable, UneDescriptionIllisibleEstRefuseeEtLaissePlaceNette) {
  test::Banc<TBinaryFormatter> banc;
  Description->Serialiser(banc.formateur, TFSTout::Class());
  const QByteArray octets = OctetsDe(banc);
  Ptr<TInfoServiceInvocable> cible = Nouveau<TInfoServiceInvocable>();
  // Every cut is refused; the object keeps what it held (nothing).
  for (qsizetype n = 0; n < octets.size(); n += 7) {
    banc.Charger(octets.left(n));
    EXPECT_ANY_THROW(cible->Deserialiser(banc.formateur, TFSTout::Class())) << n;
    // The methods read before the cut must not show: the reader replaces the description only once
    // it has read all of it.
    EXPECT_EQ(cible->GetNombreMethodes(), 0) << n;
  }
  // A method count the stream cannot hold, before anything is made.
  test::Banc<TBinaryFormatter> demesure;
  demesure.formateur->EcrireGUID(IServiceEssaiDescriptions::IID);
  demesure.formateur->EcrireString(QStringLiteral("I"));
  // The identifier and the name are valid and nothing follows the count, so the count itself must
  // cause the refusal.
  demesure.formateur->EcrireInteger(1'000'000);
  demesure.Relire();
  EXPECT_THROW(cible->Deserialiser(demesure.formateur, TFSTout::Class()), EReadError);

  // A parameter whose serialiser is another class of object is refused before it is made.
  test::Banc<TBinaryFormatter> intrus;
  intrus.formateur->EcrireString(QStringLiteral("AIntrus"));
  intrus.formateur->EcrireInteger(12);
  intrus.formateur->EcrireByte(1);
  // TErreur can be read from a stream but is no serialiser. The other fields are well formed, so
  // only the class can be the reason for the refusal.
  intrus.formateur->EcrireObjet(Nouveau<TErreur>(QStringLiteral("x")).get(), TFSTout::Class());
  intrus.formateur->EcrireBoolean(false);
  intrus.formateur->EcrireBoolean(false);
  intrus.Relire();
  TInfoParametreServiceInvocable parametre;
  // The name in the stream is read without trouble before the serialiser is refused; finding Avant
  // afterwards shows that fields are stored only when the whole parameter has been read.
  parametre.Nom = QStringLiteral("Avant");
  EXPECT_ANY_THROW(parametre.Deserialiser(intrus.formateur, TFSTout::Class()));
  EXPECT_EQ(parametre.Nom, "Avant");
  EXPECT_EQ(parametre.Serialisateur, nullptr);
}

// --- values ---------------------------------------------------------------------------

TEST_F(InfoServiceInvocable, ChaqueSorteDeValeurAsaFormeSurLeFil) {
  TInfoMethodeServiceInvocable* m = Methode("Valeurs");
  const int32_t entier = -2;
  const bool booleen = true;
  const double reel = 1.5;
  const TDateTime date(2.0);
  const TypeCouleurEssai couleur = TypeCouleurEssai::ceBleu;
  const TypeSemainesEssai semaines{1, 52};
  const TypeHeuresEssai heures{0, 23};
  const Extended etendu = 1.0L;
  const TGUID guid{0x0B325C63, 0xCA36, 0x42AB, {0xA3, 0x3F, 0x60, 0xA3, 0x51, 0x47, 0x33, 0xAC}};
  const TypeQuantiteViolation quantite{3, -1};
  const TypeFicheEssai fiche{7, QStringLiteral("é"), 0.0, TypeCouleurEssai::ceVert};
  const TFichesEssai fiches;
  const TTroisTextesEssai trois{QStringLiteral("a"), {}, {}};
  const TCardinalDynArray nombres{1, 2};
  const TypeTableauOuvert textes{};
  struct Cas {
    const char* Nom;
    const void* Valeur;
    const char* Hexa;
  };
  // Integers go low byte first. A set keeps the bit of each number: in ASemaines, 1 is bit 1 of
  // byte 0 (02) and 52 = 6 x 8 + 4 is bit 4 of byte 6 (10). AFiche is its fields end to end with
  // no padding: 7, a length of 2 and the two UTF-8 bytes of é, eight bytes of 0.0, then the
  // colour. A dynamic array starts with its count, ATrois of fixed size has none, and an open
  // array gives its last element number, so an empty one writes -1.
  const Cas cas[] = {
      {"AEntier", &entier, "FE FF FF FF"},
      {"ABooleen", &booleen, "01"},
      {"AReel", &reel, "00 00 00 00 00 00 F8 3F"},
      {"ADate", &date, "00 00 00 00 00 00 00 40"},
      {"ACouleur", &couleur, "02"},
      {"ASemaines", &semaines, "02 00 00 00 00 00 10"},
      {"AHeures", &heures, "01 00 80 00"},
      {"AEtendu", &etendu, "00 00 00 00 00 00 00 80 FF 3F"},
      {"AGuid", &guid, "63 5C 32 0B 36 CA AB 42 A3 3F 60 A3 51 47 33 AC"},
      {"AQuantite", &quantite, "03 00 00 00 FF FF FF FF"},
      {"AFiche", &fiche, "07 00 00 00 02 00 00 00 C3 A9 00 00 00 00 00 00 00 00 01"},
      {"AFiches", &fiches, "00 00 00 00"},
      {"ATrois", &trois, "01 00 00 00 61 00 00 00 00 00 00 00 00"},
      {"ANombres", &nombres, "02 00 00 00 01 00 00 00 02 00 00 00"},
      {"ATextes", &textes, "FF FF FF FF"},
  };
  for (const Cas& c : cas) {
    TInfoParametreServiceInvocable* p = m->GetInfoParametre(c.Nom);
    ASSERT_NE(p, nullptr) << c.Nom;
    test::Banc<TBinaryFormatter> banc;
    p->Serialisateur->EcrireValeur(banc.formateur, c.Valeur);
    EXPECT_EQ(banc.Hexa(), c.Hexa) << c.Nom;
    // Read back into a container, written again: the same bytes.
    TConteneurParametre* conteneur = p->CreerConteneurEx();
    banc.Relire();
    // Reading into a container and writing from it goes through the path a call uses, where the
    // check above called the serialiser directly.
    p->FormateurVersConteneurEx(conteneur, banc.formateur, false);
    test::Banc<TBinaryFormatter> encore;
    p->ConteneurVersFormateurEx(conteneur, encore.formateur, false);
    EXPECT_EQ(encore.Hexa(), c.Hexa) << c.Nom;
    p->DetruireConteneurEx(conteneur, true);
  }
  // Sizes in 32-bit memory, which are not those on the wire: AFiche above was written in 19 bytes
  // but takes 24 in memory, where the string is a 4-byte pointer and the fields are aligned.
  EXPECT_EQ(m->GetInfoParametre("ASemaines")->TailleMemoireEx(), 7);
  EXPECT_EQ(m->GetInfoParametre("AHeures")->TailleMemoireEx(), 4);
  EXPECT_EQ(m->GetInfoParametre("AFiche")->TailleMemoireEx(), 24);
}

TEST_F(InfoServiceInvocable, UnBooleenLuVautVraiPourToutOctetNonNulEtUneEnumerationHorsNomsEstRefusee) {
  TInfoMethodeServiceInvocable* m = Methode("Valeurs");
  test::Banc<TBinaryFormatter> banc;
  banc.ChargerHexa("02");
  bool booleen = false;
  m->GetInfoParametre("ABooleen")->Serialisateur->LireValeur(banc.formateur, &booleen);
  uint8_t octet;
  // The raw byte is inspected because a comparison as bool could hide a stored 2, which is not a
  // valid value of the type.
  std::memcpy(&octet, &booleen, 1);
  EXPECT_EQ(octet, 1) << "a C++ bool holds 0 or 1";
  TypeCouleurEssai couleur = TypeCouleurEssai::ceRouge;
  // The number just after ceBleu, which travels as 02. The variable starts at ceRouge so that the
  // last check can tell that the refusal left it alone.
  banc.ChargerHexa("03");
  EXPECT_EQ(test::MessageDe([&] { m->GetInfoParametre("ACouleur")->Serialisateur->LireValeur(banc.formateur, &couleur); }),
            "Erreur de lecture du flux");
  EXPECT_EQ(couleur, TypeCouleurEssai::ceRouge);
}

// A Boolean array: its count, then one byte per element; read back, any
// byte but 0 is true and each element holds 0 or 1; a count the stream
// cannot hold is refused, the array left empty.
TEST(SerialisateurTableauBooleens, UnOctetParElementEtToutOctetNonNulVautVrai) {
  const Ptr<ISerialisateurParametre> s = SerialisateurDeType(TypeInfo<TBooleanDynArray>());
  ASSERT_TRUE(s);
  EXPECT_EQ(NomClasse(s.get()), "TSerialisateurParametreTableauDynamique");
  const TBooleanDynArray ecrit{true, false, true};
  test::Banc<TBinaryFormatter> banc;
  s->EcrireValeur(banc.formateur, &ecrit);
  EXPECT_EQ(banc.Hexa(), "03 00 00 00 01 00 01");
  // Not empty at first, to show that reading replaces the content and does not append to it.
  TBooleanDynArray lu{true};
  banc.ChargerHexa("03 00 00 00 00 02 FF");
  s->LireValeur(banc.formateur, &lu);
  ASSERT_EQ(lu.size(), 3u);
  const uint8_t attendus[] = {0, 1, 1};
  for (std::size_t i = 0; i < lu.size(); ++i) {
    uint8_t octet = 0;
    std::memcpy(&octet, &lu[i], 1);
    EXPECT_EQ(octet, attendus[i]) << i;
  }
  // Announces five elements with a single byte left. The array held three elements from the
  // previous reading and must end up empty, unlike the enumeration above, which keeps its value
  // when refused.
  banc.ChargerHexa("05 00 00 00 01");
  EXPECT_EQ(test::MessageDe([&] { s->LireValeur(banc.formateur, &lu); }), "Erreur de lecture du flux");
  EXPECT_TRUE(lu.empty());
}

TEST_F(InfoServiceInvocable, UnNombreDElementsQueLeFluxNePeutTenirEstRefuseAvantTouteAllocation) {
  TInfoMethodeServiceInvocable* m = Methode("Valeurs");
  // Zeros would read as valid elements, so in each case below only the count can be at fault.
  const QByteArray reste(96, '\0');
  struct Cas {
    const char* Nom;
    QByteArray Octets;
  };
  // A count is checked against the least that its elements can occupy. A record needs 4 + 4 for an
  // empty string + 8 + 1 = 17 bytes, and ten of them exceed the 96 left. An open array stores its
  // last element number: the largest Integer would overflow once 1 is added, and -2 means a count
  // of -1, whereas -1 would be a valid empty array.
  const Cas cas[] = {
      {"ANombres", QByteArray::fromHex("40420F00") + reste},  // 1,000,000 Cardinal in 100 bytes
      {"ANombres", QByteArray::fromHex("FFFFFFFF") + reste},  // negative
      {"AFiches", QByteArray::fromHex("0A000000") + reste},   // 10 records of at least 17 bytes
      {"ATextes", QByteArray::fromHex("FFFFFF7F") + reste},   // open array: last element number
      {"ATextes", QByteArray::fromHex("FEFFFFFF") + reste},   // a count of -1
  };
  for (const Cas& c : cas) {
    TInfoParametreServiceInvocable* p = m->GetInfoParametre(c.Nom);
    TConteneurParametre* conteneur = p->CreerConteneurEx();
    test::Banc<TBinaryFormatter> banc;
    banc.Charger(c.Octets);
    EXPECT_EQ(test::MessageDe([&] { p->FormateurVersConteneurEx(conteneur, banc.formateur, false); }),
              "Erreur de lecture du flux")
        << c.Nom;
    // The container must still be fit for destruction after a refused reading.
    p->DetruireConteneurEx(conteneur, true);
  }
  // Ten Cardinal fit in the 96 bytes left.
  TInfoParametreServiceInvocable* p = m->GetInfoParametre("ANombres");
  TCardinalDynArray lu;
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(QByteArray::fromHex("0A000000") + reste);
  // Takes 40 of the 96 bytes and leaves the others: a count must fit in the stream, not fill it.
  p->Serialisateur->LireValeur(banc.formateur, &lu);
  EXPECT_EQ(lu.size(), 10u);
}

TEST_F(InfoServiceInvocable, InterfacesEtObjetsNilOuNonVoyagentCommeLeFormateurLesEcrit) {
  TInfoMethodeServiceInvocable* m = Methode("Valeurs");
  ISerialisateurParametre* resultat = m->GetInfoParametre("AResultat")->Serialisateur.get();
  ISerialisateurParametre* objet = m->GetInfoParametre("AObjet")->Serialisateur.get();

  // nil travels as the formatter's nil object and comes back nil.
  Ptr<IResultat> nul;
  TObjetEssai* objetNul = nullptr;
  test::Banc<TBinaryFormatter> banc, attendu;
  resultat->EcrireValeur(banc.formateur, &nul);
  objet->EcrireValeur(banc.formateur, &objetNul);
  // The expected bytes come from the formatter itself, so the test does not fix what nil looks
  // like on the wire. An interface goes through EcrireObjet and an object through EcrireInstance.
  attendu.formateur->EcrireObjet(nullptr, TFSTout::Class());
  attendu.formateur->EcrireInstance(nullptr, TFSTout::Class());
  EXPECT_EQ(banc.Hexa(), attendu.Hexa());
  // Holds an object beforehand, so that the nil found after the reading can only come from the
  // stream.
  Ptr<IResultat> lu = Nouveau<TErreur>(QStringLiteral("avant"));
  TObjetEssai* objetLu = nullptr;
  banc.Relire();
  resultat->LireValeur(banc.formateur, &lu);
  objet->LireValeur(banc.formateur, &objetLu);
  EXPECT_EQ(lu, nullptr);
  EXPECT_EQ(objetLu, nullptr);

  // An interface comes back when it answers the GUID, nil otherwise.
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("message"));
  test::Banc<TBinaryFormatter> interfaces;
  resultat->EcrireValeur(interfaces.formateur, &erreur);
  interfaces.Relire();
  resultat->LireValeur(interfaces.formateur, &lu);
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->GetMessage(), "message");
  // The same C++ type but an identifier that TErreur does not answer. The same bytes are then read
  // a second time: the object is made, fails the question and is dropped, and the result is nil
  // without an exception.
  Ptr<ISerialisateurParametre> autreGuid =
      Nouveau<TSerialisateurParametreInterface>(TypeInfo<Ptr<IResultat>>(), IServiceEssaiDescriptions::IID);
  interfaces.Relire();
  autreGuid->LireValeur(interfaces.formateur, &lu);
  EXPECT_EQ(lu, nullptr);

  // An object passed by value comes back in place: same object, new fields.
  TObjetEssai envoye;
  envoye.Valeur = 5;
  TObjetEssai recu;
  TConteneurParametre* c = m->GetInfoParametre("AObjet")->CreerConteneurEx();
  *static_cast<TObjetEssai**>(c->AdresseValeur()) = &envoye;
  test::Banc<TBinaryFormatter> surPlace;
  // The last argument asks for the return in place: no class name, since the receiver already has
  // the object. Only Valeur goes, 5 as four bytes.
  objet->ConteneurVersFormateur(c, surPlace.formateur, true);
  EXPECT_EQ(surPlace.Hexa(), "05 00 00 00") << "its fields only";
  *static_cast<TObjetEssai**>(c->AdresseValeur()) = &recu;
  surPlace.Relire();
  // The container now points to recu, and the reading must fill that object, not put another in
  // its place.
  objet->FormateurVersConteneur(c, surPlace.formateur, true);
  EXPECT_EQ(*static_cast<TObjetEssai**>(c->AdresseValeur()), &recu);
  EXPECT_EQ(recu.Valeur, 5);
  // False because the container holds the address of recu, a local variable that must not be
  // deleted with it.
  m->GetInfoParametre("AObjet")->DetruireConteneurEx(c, false);

  // Not in place: a new object of the parameter's class; another class is refused.
  TObjetEssai* envoyePtr = &envoye;
  test::Banc<TBinaryFormatter> instance;
  objet->EcrireValeur(instance.formateur, &envoyePtr);
  instance.Relire();
  // Here the reading makes an object that belongs to the caller, who releases it through
  // ReinitialiserMemoire with true, which also sets the pointer back to nil.
  objet->LireValeur(instance.formateur, &objetLu);
  ASSERT_NE(objetLu, nullptr);
  EXPECT_EQ(objetLu->Valeur, 5);
  objet->ReinitialiserMemoire(&objetLu, true);
  EXPECT_EQ(objetLu, nullptr);
  TAutreObjetEssai intrus;
  test::Banc<TBinaryFormatter> autreClasse;
  autreClasse.formateur->EcrireInstance(&intrus, TFSTout::Class());
  autreClasse.Relire();
  // The stream holds a well-formed object whose class was declared in SetUp, so it is refused for
  // not being a TObjetEssai and not for being unknown.
  EXPECT_THROW(objet->LireValeur(autreClasse.formateur, &objetLu), EReadError);
  EXPECT_EQ(objetLu, nullptr);
}

TEST_F(InfoServiceInvocable, UnTableauLuEstRemisALAppelantSansCopierSesElements) {
  TInfoParametreServiceInvocable* p = Methode("Valeurs")->GetInfoParametre("AComptes");
  TComptesEssai envoyes(3);
  for (uint32_t i = 0; i < 3; ++i) envoyes[i] = TypeCompteEssai{};
  envoyes[1].Texte = QStringLiteral("deux");
  // The counter belongs to the class, not to an object. It is reset after the array has been
  // filled, since those assignments may count as copies.
  TypeCompteEssai::Copies = 0;
  test::Banc<TBinaryFormatter> banc;
  p->Serialisateur->EcrireValeur(banc.formateur, &envoyes);
  TConteneurParametre* conteneur = p->CreerConteneurEx();
  banc.Relire();
  p->FormateurVersConteneurEx(conteneur, banc.formateur, false);
  TComptesEssai appelant;
  // Moves the array out of the container, so that destroying the container just after leaves the
  // caller's elements intact.
  p->Serialisateur->DeplacerMemoire(conteneur->AdresseValeur(), &appelant, false);
  p->DetruireConteneurEx(conteneur, true);
  // Covers the whole way: writing, reading into the container and handing over to the caller,
  // without one element copied.
  EXPECT_EQ(TypeCompteEssai::Copies, 0);
  ASSERT_EQ(appelant.size(), 3u);
  EXPECT_EQ(appelant[1].Texte, "deux");
  // A copy copies (what the move spares).
  TComptesEssai copie;
  p->CopierMemoireEx(&appelant, &copie, false);
  // One copy per element, which also proves that the counter works and that the 0 above means
  // something.
  EXPECT_EQ(TypeCompteEssai::Copies, 3);
}

TEST(TailleType32, LesTaillesEtLesRecordsDeReferenceDuFormat32Bits) {
  struct Cas {
    const char* Nom;
    const TTypeInfo* Type;
    int32_t Taille;
  };
  // Sizes are those of the 32-bit format, whatever sizeof gives here: strings, interfaces, objects
  // and dynamic arrays count as 4-byte pointers. A set takes the bytes from its lowest number to
  // its highest: 1..52 spans bytes 0 to 6, so 7; 0..23 needs 3 but takes 4; 0..255 takes 32.
  const Cas cas[] = {
      {"Integer", TypeInfo<int32_t>(), 4},
      {"Boolean", TypeInfo<bool>(), 1},
      {"Word", TypeInfo<uint16_t>(), 2},
      {"Double", TypeInfo<double>(), 8},
      {"TDateTime", TypeInfo<TDateTime>(), 8},
      {"Extended", TypeInfo<Extended>(), 10},
      {"Int64", TypeInfo<int64_t>(), 8},
      {"enumeration", TypeInfo<TypeCouleurEssai>(), 1},
      {"string", TypeInfo<QString>(), 4},
      {"interface", TypeInfo<Ptr<IResultat>>(), 4},
      {"object", TypeInfo<TObjetEssai*>(), 4},
      {"dynamic array", TypeInfo<TCardinalDynArray>(), 4},
      {"set 1..52", TypeInfo<TypeSemainesEssai>(), 7},
      {"set 0..23", TypeInfo<TypeHeuresEssai>(), 4},
      {"set 0..31", TypeInfo<TSet<uint8_t, 0, 31>>(), 4},
      {"set of Byte", TypeInfo<TypeByteSet>(), 32},
      {"TGUID", TypeInfo<TGUID>(), 16},
      {"array[0..2] of string", TypeInfo<TTroisTextesEssai>(), 12},
      // Records: each field at a multiple of its alignment (up to 8), the whole rounded.
      {"Cardinal, string, Double, enumeration", TypeInfo<TypeFicheEssai>(), 24},
      {"two SmallInt", TypeInfo<TypePetitEssai>(), 4},
      {"Byte, Double", TypeInfo<TypeAligneEssai>(), 16},
      {"Byte, Double packed", TypeInfo<TypeCompactEssai>(), 9},
      {"Byte, Extended", TypeInfo<TypeEtenduEssai>(), 24},
      {"Byte, record of two SmallInt", TypeInfo<TypeImbriqueEssai>(), 6},
  };
  for (const Cas& c : cas) EXPECT_EQ(TailleType32(c.Type), c.Taille) << c.Nom;
  // The Double follows the string at 4 + 4 = 8 and the colour sits at 16. The fields end at 17,
  // rounded up to a multiple of 8, which gives the 24 of the table.
  EXPECT_EQ(OffsetsChamps32(TypeInfo<TypeFicheEssai>()), (std::vector<int32_t>{0, 4, 8, 16}));
  EXPECT_EQ(OffsetsChamps32(TypeInfo<TypeImbriqueEssai>()), (std::vector<int32_t>{0, 2}));
}

TEST_F(InfoServiceInvocable, LaTraceNommeChaqueElementDeLaDescription) {
  // Handed to the formatter below, and read directly afterwards while the formatter is still
  // alive.
  auto* flux = new TMemoryStream;
  Detenu<TFormateurTexte> f = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, " ", QString(), true, flux);
  Description->SerialiserPourTrace(f.get(), TFSPourTrace::Class());
  const QString trace = QString::fromUtf8(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  // Looks for each name anywhere in the text, so the layout, the order and the values of the trace
  // may change freely. The list reaches into nested serialisers, such as those of records and
  // fixed-size arrays, to show that the trace goes down to them.
  for (const char* nom : {"GuidService", "NomService", "Methodes", "Methode", "TInfoMethodeServiceInvocable",
                          "TaillePile", "ResultatDansEax", "AutorisationsSpeciales", "OffsetInterface", "Parametres",
                          "Parametre", "TInfoParametreServiceInvocable", "Offset", "Modes", "mpParReference",
                          "Serialisateur", "NePasLibererLaValeur", "PlusieursParametres", "TSerialisateurParametreRecord",
                          "InfoChamps", "SousParametreElements", "TSerialisateurParametreTableauTailleFixe",
                          "NombreElements", "Guid", "Taille"})
    EXPECT_TRUE(trace.contains(QLatin1String(nom))) << nom;
}

TEST_F(InfoServiceInvocable, LeConcentrateurGardeSaDescription) {
  Detenu<TConcentrateurDInterface> concentrateur = NouveauDetenu<TConcentrateurDInterface>();
  // A second reference to the description that the fixture holds; the comparison of addresses
  // below shows that it is kept as it is, not copied.
  concentrateur->Initialiser(Ptr<IInfoServiceInvocable>(Description.get()));
  EXPECT_EQ(concentrateur->InfoService(), static_cast<IInfoServiceInvocable*>(Description.get()));
  // Initialiser receives only the description, so the declaration table has to be found from it,
  // and it must be the one with the same identifier.
  EXPECT_EQ(concentrateur->Declaration()->Guid, IServiceEssaiDescriptions::IID);
  EXPECT_NE(concentrateur->GetInterfaceDynamique(), nullptr);
}

}  // namespace ks
