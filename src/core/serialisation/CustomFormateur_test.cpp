#include "core/serialisation/CustomFormateur.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"

namespace ks {

namespace homonymes {
namespace un {
class THomonyme : public TObjetSerialisable {
  KS_CLASSE(THomonyme, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace un
namespace deux {
class THomonyme : public TObjetSerialisable {
  KS_CLASSE(THomonyme, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace deux
}  // namespace homonymes

namespace {

// Counted, but not serialisable (no IAvecMetaInfoClasse).
class TSansMetaInfo : public TObjetInterfacable {
  KS_CLASSE(TSansMetaInfo, TObjetInterfacable)
 public:
  TSansMetaInfo() : TObjetInterfacable(true) {}
};

// Not self-freeing: what LireInstance hands to its reader.
class TAGarder : public TObjetSerialisable {
  KS_CLASSE(TAGarder, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void Serialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override { F->EcrireInteger(Valeur); }
  void Deserialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override { F->LireInteger(Valeur); }
  int32_t Valeur = 0;
};

// Not self-freeing, and counts its destructions.
class TCompte : public TObjetSerialisable {
  KS_CLASSE(TCompte, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void Serialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override { F->EcrireInteger(Valeur); }
  void Deserialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override { F->LireInteger(Valeur); }
  int32_t Valeur = 0;
  static inline int Destructions = 0;

 protected:
  void Destroy() override {
    ++Destructions;
    TObjetSerialisable::Destroy();
  }
};

// Makes objects without IInterface.
class TInstanciateurBrut : public TCustomInstanciateur {
  KS_CLASSE(TInstanciateurBrut, TCustomInstanciateur)
 public:
  TInstanciateurBrut() : TCustomInstanciateur(&TObject::Class()) {}
  TObject* Instancier() override { return new Exception("brut"); }
};

class FormatObjets : public ::testing::Test {
 protected:
  void SetUp() override { formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux); }
  // The stream holds the name as a string, and nothing after.
  void Nom(const QString& nom) {
    flux->Clear();
    formateur->EcrireString(nom);
    flux->SetPosition(0);
  }
  QString MessageDe(const std::function<void()>& f) {
    try {
      f();
    } catch (const Exception& e) {
      return e.Message();
    }
    return "no exception";
  }

  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> formateur;
};

TEST_F(FormatObjets, NilSEcritEtSeRelit) {
  formateur->EcrireObjet(nullptr, TFSTout::Class());
  flux->SetPosition(0);
  EXPECT_FALSE(formateur->LireObjet(TFSTout::Class()));
  flux->SetPosition(0);
  EXPECT_EQ(formateur->LireInstance(TFSTout::Class()), nullptr);
}

TEST_F(FormatObjets, LesNomsIrresolusOntLeurMessage) {
  // A GUID meta-information without instantiator, like a parameter type name.
  TSingletonMetaInfo::GetMetaInfo(TGUID::Lire("{8E2B5C19-4A7D-4E06-93F1-0C5D7A2B8E64}"), "ITypeSansInstanciateur");
  TSingletonMetaInfo::GetMetaInfoClasse(&homonymes::un::THomonyme::Class());
  TSingletonMetaInfo::GetMetaInfoClasse(&homonymes::deux::THomonyme::Class());
  struct Cas {
    const char* nom;
    const char* message;
  };
  const Cas cas[] = {
      {"nil", "Les méta-informations de nom \"nil\" sont incomplètes ou manquantes."},
      {"TJamaisDeclaree", "Les méta-informations de nom \"TJamaisDeclaree\" sont incomplètes ou manquantes."},
      {"THOMONYME", "Les méta-informations de nom \"THOMONYME\" sont incomplètes ou manquantes."},
      {"ITypeSansInstanciateur", "Pas d'instanciateur pour les méta-informations de nom ITypeSansInstanciateur"},
  };
  for (const Cas& c : cas) {
    Nom(c.nom);
    EXPECT_EQ(MessageDe([&] { formateur->LireObjet(TFSTout::Class()); }), c.message) << c.nom;
  }
  Nom("ITypeSansInstanciateur");
  const TClass* classe = nullptr;
  EXPECT_EQ(MessageDe([&] { formateur->LireClasse(classe); }), "Le type ITypeSansInstanciateur n'est pas une classe");
}

TEST_F(FormatObjets, DeuxClassesHomonymesSEcriventMaisNeSeRelisentPas) {
  Ptr<IInterface> objet = Nouveau<homonymes::un::THomonyme>(true);
  formateur->EcrireObjet(objet.get(), TFSTout::Class());
  TSingletonMetaInfo::GetMetaInfoClasse(&homonymes::deux::THomonyme::Class());
  flux->SetPosition(0);
  EXPECT_EQ(MessageDe([&] { formateur->LireObjet(TFSTout::Class()); }),
            "Les méta-informations de nom \"THOMONYME\" sont incomplètes ou manquantes.");
}

TEST_F(FormatObjets, LesObjetsIncompletsSontRefuses) {
  Ptr<IInterface> sansMeta(Nouveau<TSansMetaInfo>()->AsIInterface());
  EXPECT_EQ(MessageDe([&] { formateur->EcrireObjet(sansMeta.get(), TFSTout::Class()); }),
            "L'interface ne supporte pas IAvecMetaInfoClasse");
  Exception pasInterfacee("x");
  EXPECT_EQ(MessageDe([&] { formateur->EcrireInstance(&pasInterfacee, TFSTout::Class()); }),
            "La classe Exception n'implémente pas IInterface");

  Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfo(TGUID::Lire("{9F3C6D2A-5B8E-4F17-A402-1D6E8B3C9F75}"),
                                                        "TObjetBrut");
  Ptr<IAvecConteneur> instanciateur = Nouveau<TInstanciateurBrut>();
  ASSERT_TRUE(meta->DeclarerExtension(IInstanciateur::IID, instanciateur.get()));
  Nom("TObjetBrut");
  EXPECT_EQ(MessageDe([&] { formateur->LireObjet(TFSTout::Class()); }),
            "On ne sait desérialiser que des objets interfaçables");
  Nom("TObjetBrut");
  EXPECT_EQ(MessageDe([&] { formateur->LireInstance(TFSTout::Class()); }),
            "On ne sait desérialiser que des objets interfaçables");
}

TEST_F(FormatObjets, LireInstanceRendLObjetASonLecteur) {
  Detenu<TAGarder> original = NouveauDetenu<TAGarder>(false);
  original->Valeur = 42;
  formateur->EcrireInstance(original.get(), TFSTout::Class());
  original.reset();
  flux->SetPosition(0);
  TObject* lu = formateur->LireInstance(TFSTout::Class());
  ASSERT_NE(lu, nullptr);
  ASSERT_EQ(&lu->ClassType(), &TAGarder::Class());
  auto* garde = static_cast<TAGarder*>(lu);
  EXPECT_EQ(garde->Valeur, 42);
  EXPECT_EQ(garde->RefCount(), 0) << "the reference taken while reading was dropped";
  garde->Free();
}

TEST_F(FormatObjets, LaLectureEchoueeLibereLInstance) {
  // The name resolves, the fields are missing: the object made is freed (asan checks).
  formateur->EcrireString("EEXCEPTIONSERIALISABLEAVECTITRE");
  formateur->EcrireString("message seul");
  flux->SetPosition(0);
  EXPECT_THROW(formateur->LireInstance(TFSTout::Class()), EReadError);
}

TEST_F(FormatObjets, LectureEnCoursDeFinAvecExceptionsCoupees) {
  formateur->SetAvecExceptions(false);
  EXPECT_FALSE(formateur->LireObjet(TFSTout::Class())) << "an empty stream reads no object";
  const TClass* classe = &TObject::Class();
  EXPECT_EQ(formateur->LireClasse(classe), -1);
  EXPECT_EQ(classe, &TObject::Class());
}

TEST_F(FormatObjets, LireObjetConfieAuComptageLObjetQuiNeSeLiberaitPasSeul) {
  // Only a reference is handed back: an object that would not free itself
  // goes with the last one, also when its read fails half-way.
  Detenu<TCompte> original = NouveauDetenu<TCompte>(false);
  original->Valeur = 7;
  formateur->EcrireObjet(original->AsIInterface(), TFSTout::Class());
  original.reset();
  const int avant = TCompte::Destructions;
  for (const bool tronque : {false, true}) {
    SCOPED_TRACE(tronque);
    if (tronque) flux->SetSize(flux->Size() - 2);
    flux->SetPosition(0);
    if (tronque) {
      EXPECT_THROW(formateur->LireObjet(TFSTout::Class()), EReadError);
    } else {
      Ptr<IInterface> lu = formateur->LireObjet(TFSTout::Class());
      ASSERT_TRUE(lu);
    }
  }
  EXPECT_EQ(TCompte::Destructions, avant + 2) << "each object read went with its reference";
}

TEST_F(FormatObjets, LireObjetDeriveRefuseUneAutreFamilleSansLaCreer) {
  Detenu<TCompte> original = NouveauDetenu<TCompte>(false);
  original->Valeur = 7;
  formateur->EcrireObjet(original->AsIInterface(), TFSTout::Class());
  original.reset();
  const int avant = TCompte::Destructions;
  // Another family: refused before anything is made.
  flux->SetPosition(0);
  EXPECT_EQ(MessageDe([&] { formateur->LireObjetDerive(TFSTout::Class(), TResultat::Class()); }),
            "La classe TCOMPTE n'est pas une classe TResultat attendue ici");
  EXPECT_EQ(TCompte::Destructions, avant) << "nothing was made";
  // The filter does not outlive the call: the same stream reads as usual,
  // and through the filter of its own family.
  flux->SetPosition(0);
  EXPECT_TRUE(formateur->LireObjet(TFSTout::Class()));
  flux->SetPosition(0);
  EXPECT_TRUE(formateur->LireObjetDerive(TFSTout::Class(), TObjetSerialisable::Class()));
  // "NIL" is no object, whatever the family; a cut name leaves no filter behind.
  Nom("NIL");
  EXPECT_FALSE(formateur->LireObjetDerive(TFSTout::Class(), TResultat::Class()));
  flux->Clear();
  EXPECT_THROW(formateur->LireObjetDerive(TFSTout::Class(), TResultat::Class()), Exception);
  Ptr<IInterface> erreur = Nouveau<TErreur>(QStringLiteral("Disque plein"));
  formateur->EcrireObjet(erreur.get(), TFSTout::Class());
  flux->SetPosition(0);
  Ptr<IResultat> lu = Supports<IResultat>(formateur->LireObjet(TFSTout::Class()));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->GetMessage(), "Disque plein");
}

TEST_F(FormatObjets, LireObjetRefuseCeQueSaReferenceNePeutLiberer) {
  // A serialisable exception does not count its references: named where an
  // object belongs, it is refused and freed (the asan preset checks it).
  EExceptionSerialisable e(QStringLiteral("en travers"));
  formateur->EcrireInstance(&e, TFSTout::Class());
  flux->SetPosition(0);
  EXPECT_EQ(MessageDe([&] { formateur->LireObjet(TFSTout::Class()); }),
            "On ne sait desérialiser que des objets interfaçables");
}

TEST_F(FormatObjets, LireInstanceRefuseLesClassesQuiSeLiberentSeules) {
  // Read as an instance, a self-freeing object would be gone before its
  // reader got it. Whole or cut short, the stream is refused and nothing is
  // used after being freed (the asan preset checks it).
  Ptr<IInterface> erreur = Nouveau<TErreur>(QStringLiteral("Disque plein"));
  formateur->EcrireObjet(erreur.get(), TFSTout::Class());
  const int64_t taille = flux->Size();
  for (const int64_t coupe : {int64_t(0), int64_t(4), taille - 16}) {
    SCOPED_TRACE(coupe);
    flux->SetSize(taille - coupe);
    flux->SetPosition(0);
    if (coupe == 0) {
      EXPECT_EQ(MessageDe([&] { formateur->LireInstance(TFSTout::Class()); }),
                "La classe TErreur se libère seule : elle ne se lit pas comme une instance");
    } else {
      EXPECT_THROW(formateur->LireInstance(TFSTout::Class()), Exception);
    }
  }
}

TEST_F(FormatObjets, LaProfondeurDesObjetsLusEstBornee) {
  // Results nested in results: as deep as the bound reads, one more is a read
  // error instead of a stack overflow.
  for (const int32_t niveaux : {TCustomFormateur::ProfondeurObjetsMax, TCustomFormateur::ProfondeurObjetsMax + 1}) {
    SCOPED_TRACE(niveaux);
    Ptr<IResultat> racine = Nouveau<TErreur>(QStringLiteral("0"));
    IResultat* feuille = racine.get();
    for (int32_t i = 1; i < niveaux; ++i) {
      Ptr<IResultat> enfant = Nouveau<TErreur>(QString::number(i));
      feuille->AjouterResultat(enfant.get());
      feuille = enfant.get();
    }
    flux->Clear();
    formateur->EcrireObjet(racine.get(), TFSTout::Class());
    flux->SetPosition(0);
    if (niveaux > TCustomFormateur::ProfondeurObjetsMax) {
      EXPECT_THROW(formateur->LireObjet(TFSTout::Class()), EReadError);
    } else {
      EXPECT_TRUE(formateur->LireObjet(TFSTout::Class()));
    }
  }
}

}  // namespace
}  // namespace ks
