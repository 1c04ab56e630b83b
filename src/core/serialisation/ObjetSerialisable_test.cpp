#include "core/serialisation/ObjetSerialisable.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"

namespace ks {
namespace {

// A formatter that carries the journal of what the objects did with it.
class TFormateurJournal : public TBinaryFormatter {
  KS_CLASSE(TFormateurJournal, TBinaryFormatter)
 public:
  TFormateurJournal() : TBinaryFormatter(TypeEncodageFormateur::UTF8, true, nullptr) {}
  QStringList Appels;
};

void Noter(IFormatter* Formateur, const char* operation, const TCustomFormatSerialisationClass& Format) {
  dynamic_cast<TFormateurJournal*>(Formateur)->Appels << QString("%1/%2").arg(operation, Format.ClassName());
}

class TTout : public TObjetSerialisable {
  KS_CLASSE(TTout, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void Serialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Serialiser", Format);
  }
  void Deserialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Deserialiser", Format);
  }
};

class TToutEtTrace : public TTout, public virtual IFSPourTrace {
  KS_CLASSE(TToutEtTrace, TTout)
  KS_INTERFACES(IFSPourTrace)
 public:
  using TTout::TTout;
  void SerialiserPourTrace(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Trace", Format);
  }
};

class TToutEtElements : public TTout, public virtual IFSElements {
  KS_CLASSE(TToutEtElements, TTout)
  KS_INTERFACES(IFSElements)
 public:
  using TTout::TTout;
  void SerialiserElements(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Elements", Format);
  }
  void DeserialiserElements(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "LireElements", Format);
  }
};

class TToutEtTaille : public TTout, public virtual IFSJustePourTailleMemoire {
  KS_CLASSE(TToutEtTaille, TTout)
  KS_INTERFACES(IFSJustePourTailleMemoire)
 public:
  using TTout::TTout;
  void SerialiserTailleMemoire(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Taille", Format);
  }
  void DeserialiserTailleMemoire(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "LireTaille", Format);
  }
};

// Takes part in one selection only, not in TFSTout.
class TElementsSeuls : public TObjetInterfacable, public virtual IFSElements {
  KS_CLASSE(TElementsSeuls, TObjetInterfacable)
  KS_INTERFACES(IFSElements)
 public:
  TElementsSeuls() : TObjetInterfacable(true) {}
  void SerialiserElements(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "Elements", Format);
  }
  void DeserialiserElements(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    Noter(F, "LireElements", Format);
  }
};

struct CasSelection {
  const char* objet;
  const TCustomFormatSerialisationClass* selection;
  const char* ecriture;  // what writing calls ("" = nothing)
  const char* lecture;   // what reading calls
};

Ptr<IInterface> Fabriquer(const QString& nom) {
  if (nom == "TTout") return Nouveau<TTout>(true);
  if (nom == "TToutEtTrace") return Nouveau<TToutEtTrace>(true);
  if (nom == "TToutEtElements") return Nouveau<TToutEtElements>(true);
  if (nom == "TToutEtTaille") return Nouveau<TToutEtTaille>(true);
  return Nouveau<TElementsSeuls>();
}

TEST(FormatSerialisation, ChaqueSelectionAppelleLOperationDeSonInterfaceSinonCelleDeTFSTout) {
  const TCustomFormatSerialisationClass* tout = &TFSTout::Class();
  const TCustomFormatSerialisationClass* trace = &TFSPourTrace::Class();
  const TCustomFormatSerialisationClass* elements = &TFSElements::Class();
  const TCustomFormatSerialisationClass* taille = &TFSJustePourTailleMemoire::Class();
  const CasSelection cas[] = {
      {"TTout", tout, "Serialiser/TFSTout", "Deserialiser/TFSTout"},
      // Only IFSTout: traced in full through it; a trace reads nothing.
      {"TTout", trace, "Serialiser/TFSPourTrace", ""},
      {"TToutEtTrace", trace, "Trace/TFSPourTrace", ""},
      {"TToutEtTrace", tout, "Serialiser/TFSTout", "Deserialiser/TFSTout"},
      {"TTout", elements, "Serialiser/TFSElements", "Deserialiser/TFSElements"},
      {"TToutEtElements", elements, "Elements/TFSElements", "LireElements/TFSElements"},
      {"TToutEtTaille", taille, "Taille/TFSJustePourTailleMemoire", "LireTaille/TFSJustePourTailleMemoire"},
      {"TTout", taille, "Serialiser/TFSJustePourTailleMemoire", "Deserialiser/TFSJustePourTailleMemoire"},
      // Neither IFSTout nor the selection's interface: skipped.
      {"TElementsSeuls", tout, "", ""},
      {"TElementsSeuls", trace, "", ""},
      {"TElementsSeuls", elements, "Elements/TFSElements", "LireElements/TFSElements"},
  };
  for (const CasSelection& c : cas) {
    SCOPED_TRACE(QString("%1 with %2").arg(c.objet, c.selection->ClassName()).toStdString());
    Ptr<IInterface> objet = Fabriquer(c.objet);
    Ptr<TFormateurJournal> journal = Compter(NouveauDetenu<TFormateurJournal>());
    Ptr<IFormatter> formateur = journal;
    c.selection->SerialiserObjet(objet.get(), formateur.get());
    EXPECT_EQ(journal->Appels.join(","), QString(c.ecriture));
    journal->Appels.clear();
    c.selection->DeserialiserObjet(objet.get(), formateur.get());
    EXPECT_EQ(journal->Appels.join(","), QString(c.lecture));
  }
}

TEST(FormatSerialisation, UneInstanceSansIInterfaceNEstPasEcrite) {
  Ptr<TFormateurJournal> journal = Compter(NouveauDetenu<TFormateurJournal>());
  Ptr<IFormatter> formateur = journal;
  Exception sansInterface(QStringLiteral("x"));
  TFSTout::Class().SerialiserInstance(&sansInterface, formateur.get());
  TFSTout::Class().SerialiserInstance(nullptr, formateur.get());
  EXPECT_TRUE(journal->Appels.isEmpty());

  Detenu<TTout> objet = NouveauDetenu<TTout>(false);
  TFSElements::Class().SerialiserInstance(objet.get(), formateur.get());
  TFSElements::Class().DeserialiserInstance(objet.get(), formateur.get());
  EXPECT_EQ(journal->Appels, (QStringList{"Serialiser/TFSElements", "Deserialiser/TFSElements"}));
  EXPECT_EQ(objet->RefCount(), 0) << "the instance is not handed over to counting";
}

// --- meta-information and instantiators -------------------------------------

class TParentSerialisable : public TObjetSerialisable {
  KS_CLASSE(TParentSerialisable, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};

class TEnfantSerialisable : public TParentSerialisable {
  KS_CLASSE(TEnfantSerialisable, TParentSerialisable)
 public:
  using TParentSerialisable::TParentSerialisable;
};

// Forces self-freeing whatever its instantiator asks.
class TToujoursLibere : public TObjetSerialisable {
  KS_CLASSE(TToujoursLibere, TObjetSerialisable)
 public:
  explicit TToujoursLibere(bool) : TObjetSerialisable(true) {}
};

TEST(ObjetSerialisable, ChaqueClasseASaMetaInfoEtSesInstanciateurs) {
  Ptr<IMetaInfoClasse> parent = TParentSerialisable::Class().DeclarerMetaInfoClasse();
  Ptr<IMetaInfoClasse> enfant = TEnfantSerialisable::Class().DeclarerMetaInfoClasse();
  ASSERT_NE(parent, enfant);
  EXPECT_EQ(enfant->GetMetaInfoParent(), parent);
  EXPECT_EQ(TParentSerialisable::Class().DeclarerMetaInfoClasse(), parent) << "a second call changes nothing";

  for (const Ptr<IMetaInfoClasse>& meta : {parent, enfant}) {
    Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
    ASSERT_TRUE(instanciateur);
    Ptr<IInstanciateurObjetSerialisable> avecLiberation = Supports<IInstanciateurObjetSerialisable>(meta);
    ASSERT_TRUE(avecLiberation);
    EXPECT_NE(static_cast<IInterface*>(instanciateur.get()), static_cast<IInterface*>(avecLiberation.get()))
        << "two instantiators, one per interface";
  }

  // The instantiator makes an object of its own class, not self-freeing.
  TObject* objet = Supports<IInstanciateur>(enfant)->Instancier();
  ASSERT_TRUE(objet);
  EXPECT_EQ(&objet->ClassType(), &TEnfantSerialisable::Class());
  static_cast<TObjetSerialisable*>(objet)->Free();

  Ptr<IInterface> libre(Supports<IInstanciateurObjetSerialisable>(parent)->InstancierAvecLiberation(true));
  EXPECT_EQ(Supports<IAvecMetaInfoClasse>(libre)->GetMetaInfoClasse(), parent);
}

TEST(ObjetSerialisable, LeConstructeurPeutForcerLaLiberation) {
  Ptr<IMetaInfoClasse> meta = TToujoursLibere::Class().DeclarerMetaInfoClasse();
  // Made "not self-freeing", it still goes with its last reference (no leak
  // under the asan preset).
  Ptr<IInterface> objet = Supports<IInstanciateur>(meta)->InstancierInterface();
  ASSERT_TRUE(objet);
}

TEST(ObjetSerialisable, LObjetDonneLaMetaInfoDeSaClasse) {
  Ptr<IAvecMetaInfoClasse> objet = Nouveau<TEnfantSerialisable>(true);
  Ptr<IMetaInfoClasse> meta = objet->GetMetaInfoClasse();
  EXPECT_EQ(meta->GetNom(), "TENFANTSERIALISABLE");
  EXPECT_EQ(meta->GetClasse(), &TEnfantSerialisable::Class());
  EXPECT_TRUE(Supports<IInstanciateur>(meta)) << "asking declares the instantiators";
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom("tenfantserialisable"), Ptr<IMetaInfo>(meta));
}

// A class whose meta-information is declared by the first test that asks.
class TMetaCibleSerialisable : public TObjetSerialisable {
  KS_CLASSE(TMetaCibleSerialisable, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};

TEST(ObjetSerialisable, UnSecondInstanciateurEstRefuse) {
  Ptr<IMetaInfoClasse> meta = TMetaCibleSerialisable::Class().DeclarerMetaInfoClasse();
  Ptr<IInstanciateur> premier = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(premier);
  Ptr<IAvecConteneur> second = Nouveau<TInstanciateurObjetSerialisable>(&TMetaCibleSerialisable::Class());
  EXPECT_FALSE(meta->DeclarerExtension(IInstanciateur::IID, second.get()));
  EXPECT_EQ(Supports<IInstanciateur>(meta), premier);
}

TEST(ObjetSerialisable, LesInterfacesDesSelectionsSontDeclareesParLeurNom) {
  for (const char* nom : {"IFSTout", "IFSPourTrace", "IFSElements", "IFSJustePourTailleMemoire",
                          "IInstanciateurObjetSerialisable"})
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(nom)) << nom;
}

}  // namespace
}  // namespace ks
