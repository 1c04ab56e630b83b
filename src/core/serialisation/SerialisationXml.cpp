#include "core/serialisation/SerialisationXml.h"

#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(SerialisationXml, SansMetaInfoClasse, "L'objet n'a pas de méta-informations de classe")
KS_CHAINE_RESSOURCE(SerialisationXml, NonSerialisableXml, "Les objets de %1 ne s'écrivent pas en XML")
KS_CHAINE_RESSOURCE(SerialisationXml, MetaInfoInconnue, "Méta-informations inconnues : %1")
KS_CHAINE_RESSOURCE(SerialisationXml, SansInstanciateur, "Pas d'instanciateur pour les méta-informations de nom %1")

namespace {
// Frees an object made from a name that is not handed on.
struct TLibererObjetXml {
  void operator()(TObject* AObjet) const { LibererObjet(AObjet); }
};

const QString& AttributMetaInfoXml() {
  static const QString nom = QStringLiteral("metainfo");
  return nom;
}
}  // namespace

void TFSSerialisationXml::SerialiserDansXml(TNoeudXml& AElement, IInterface* AObjet) {
  if (!AObjet) return;
  Ptr<IAvecMetaInfoClasse> avecMeta = Supports<IAvecMetaInfoClasse>(AObjet);
  if (!avecMeta) throw Exception(SerialisationXml_RS_SansMetaInfoClasse());
  QString nom;
  {
    TVerrouMetaInfo verrou;
    Ptr<IMetaInfoClasse> meta = avecMeta->GetMetaInfoClasse();
    if (!meta) throw Exception(SerialisationXml_RS_SansMetaInfoClasse());
    nom = meta->GetNom();
  }
  Ptr<IFSSerialisableXml> serialisable = Supports<IFSSerialisableXml>(AObjet);
  if (!serialisable) throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
  AElement.SetAttribut(AttributMetaInfoXml(), nom);
  serialisable->EcrireDansElementXml(AElement);
}

Ptr<IInterface> TFSSerialisationXml::DeserialiserDepuisXml(const TNoeudXml& AElement) {
  const QString nom = AElement.Attribut(AttributMetaInfoXml());
  if (nom.isEmpty()) return nullptr;
  Ptr<IInterface> objet;
  {
    TVerrouMetaInfo verrou;
    Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    if (!meta) throw Exception(SerialisationXml_RS_MetaInfoInconnue().arg(nom));
    // Only a counted object can be answered: any other class (a serialisable
    // exception) is refused before anything is made.
    Ptr<IMetaInfoClasse> metaClasse = Supports<IMetaInfoClasse>(meta);
    if (metaClasse && metaClasse->GetClasse() && !metaClasse->GetClasse()->InheritsFrom(&TObjetInterfacable::Class()))
      throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
    // A serialisable object is made self-freeing: the answer holds it.
    if (Ptr<IInstanciateurObjetSerialisable> serialisables = Supports<IInstanciateurObjetSerialisable>(meta)) {
      objet = Supports<IInterface>(static_cast<TObject*>(serialisables->InstancierAvecLiberation(true)));
    } else {
      Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
      if (!instanciateur) throw Exception(SerialisationXml_RS_SansInstanciateur().arg(nom));
      // Owned from the moment it exists: freed below unless it is counted.
      std::unique_ptr<TObject, TLibererObjetXml> fait(instanciateur->Instancier());
      auto* compte = dynamic_cast<TObjetInterfacable*>(fait.get());
      if (!compte) throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
      objet = Supports<IInterface>(fait.get());
      if (!objet) throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
      fait.release();
      // An object made to be freed explicitly (an order) goes with the last
      // reference from now on, also when it is refused below.
      if (!compte->EstAutoLibere()) compte->Liberer();
    }
  }
  Ptr<IFSSerialisableXml> serialisable = Supports<IFSSerialisableXml>(objet);
  if (!serialisable) throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
  serialisable->LireDepuisElementXml(AElement);
  return objet;
}

void DeclarerMetaInfoSerialisationXml() { DeclarerMetaInfoInterface<IFSSerialisableXml>(); }

KS_CLASSE_DEFINIE(TFSSerialisationXml)

}  // namespace ks
