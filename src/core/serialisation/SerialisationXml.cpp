#include "core/serialisation/SerialisationXml.h"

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
    // A serialisable object is made self-freeing: the answer holds it.
    if (Ptr<IInstanciateurObjetSerialisable> serialisables = Supports<IInstanciateurObjetSerialisable>(meta)) {
      objet = Supports<IInterface>(static_cast<TObject*>(serialisables->InstancierAvecLiberation(true)));
    } else {
      Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
      if (!instanciateur) throw Exception(SerialisationXml_RS_SansInstanciateur().arg(nom));
      objet = instanciateur->InstancierInterface();
    }
  }
  Ptr<IFSSerialisableXml> serialisable = Supports<IFSSerialisableXml>(objet);
  if (!serialisable) throw Exception(SerialisationXml_RS_NonSerialisableXml().arg(nom));
  serialisable->LireDepuisElementXml(AElement);
  return objet;
}

void DeclarerMetaInfoSerialisationXml() { DeclarerMetaInfoInterface<IFSSerialisableXml>(); }

}  // namespace ks
