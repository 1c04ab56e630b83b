/*
 * Exercises TFSSerialisationXml in both directions on elements held in memory, without passing
 * through XML text. The first test writes an object, expects its class's name in the "metainfo"
 * attribute, then rebuilds the object from that name and its "texte" attribute; it also covers the
 * case of no object. The second expects an Exception for an unknown name, for classes whose
 * objects have no XML form, and for writing such an object. Classes are declared before their
 * names are read, since reading starts from the name alone.
 */
#include "core/serialisation/SerialisationXml.h"

#include <gtest/gtest.h>

#include "core/objects/MetaInfo.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/text/Xml.h"

namespace ks {
namespace {

// An event-like object that keeps one text in an attribute.
class TEvenementXmlEssai : public TObjetSerialisable, public virtual IFSSerialisableXml {
  KS_CLASSE(TEvenementXmlEssai, TObjetSerialisable)
  KS_INTERFACES(IFSSerialisableXml)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void EcrireDansElementXml(TNoeudXml& AElement) override { AElement.SetAttribut("texte", Texte); }
  void LireDepuisElementXml(const TNoeudXml& AElement) override { Texte = AElement.Attribut("texte"); }
  QString Texte;
};

// Serialisable, but not in XML.
class TSansXmlEssai : public TObjetSerialisable {
  KS_CLASSE(TSansXmlEssai, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};

TEST(SerialisationXml, UnObjetRevientParLeNomDeSesMetaInfos) {
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("IFSSerialisableXml"));
  TEvenementXmlEssai::Class().DeclarerMetaInfoClasse();
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument("Evenement");
  Ptr<TEvenementXmlEssai> ecrit = Nouveau<TEvenementXmlEssai>(true);
  ecrit->Texte = QStringLiteral("Démarrage <ok>");
  TFSSerialisationXml::SerialiserDansXml(element, ecrit.get());
  EXPECT_EQ(element.Attribut("metainfo"), QStringLiteral("TEVENEMENTXMLESSAI"));

  Ptr<IInterface> lu = TFSSerialisationXml::DeserialiserDepuisXml(element);
  ASSERT_TRUE(lu);
  // IFSSerialisableXml is a virtual base of the class, so only dynamic_cast can go from it back
  // down to the object. The Ptr returned by Supports ends with this statement; objet stays valid
  // because lu still holds the object.
  auto* objet = dynamic_cast<TEvenementXmlEssai*>(static_cast<IFSSerialisableXml*>(Supports<IFSSerialisableXml>(lu).get()));
  ASSERT_TRUE(objet);
  EXPECT_EQ(objet->Texte, QStringLiteral("Démarrage <ok>"));

  // No object: nothing written, and an element without the attribute gives
  // no object.
  TNoeudXml vide = document.CreerElementDocument("Vide");
  TFSSerialisationXml::SerialiserDansXml(vide, nullptr);
  EXPECT_FALSE(vide.AAttribut("metainfo"));
  EXPECT_FALSE(TFSSerialisationXml::DeserialiserDepuisXml(vide));
}

TEST(SerialisationXml, LesNomsEtLesObjetsInconnusSontRefuses) {
  // Declared first, so that the refusal of this class below is not merely that of a name never
  // declared.
  TSansXmlEssai::Class().DeclarerMetaInfoClasse();
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument("Evenement");
  element.SetAttribut("metainfo", "TClasseQuiNExistePas");
  try {
    TFSSerialisationXml::DeserialiserDepuisXml(element);
    FAIL() << "an unknown name was read";
  } catch (const Exception& e) {
    // The message gives the name as the attribute spells it.
    EXPECT_EQ(e.Message(), QStringLiteral("Méta-informations inconnues : TClasseQuiNExistePas"));
  }
  element.SetAttribut("metainfo", "TSansXmlEssai");
  EXPECT_THROW(TFSSerialisationXml::DeserialiserDepuisXml(element), Exception);
  // A serialisable exception is no counted object: refused before it is made
  // (asan sees one left behind).
  element.SetAttribut("metainfo", "EEXCEPTIONSERIALISABLEAVECTITRE");
  try {
    TFSSerialisationXml::DeserialiserDepuisXml(element);
    FAIL() << "an exception was read as an object";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Les objets de EEXCEPTIONSERIALISABLEAVECTITRE ne s'écrivent pas en XML"));
  }

  // A fresh element is needed: the one above already carries a "metainfo" set by hand, which would
  // hide whether the refused write left one.
  TNoeudXml autre = document.CreerElementDocument("Autre");
  Ptr<TSansXmlEssai> sansXml = Nouveau<TSansXmlEssai>(true);
  EXPECT_THROW(TFSSerialisationXml::SerialiserDansXml(autre, sansXml.get()), Exception);
  EXPECT_FALSE(autre.AAttribut("metainfo")) << "a refused object left a half-written element";
}

}  // namespace
}  // namespace ks
