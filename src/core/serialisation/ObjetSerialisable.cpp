#include "core/serialisation/ObjetSerialisable.h"

#include "core/serialisation/Formatter.h"

namespace ks {

void TObjetSerialisable::DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  Ptr<IAvecConteneur> pourInstancier = Nouveau<TInstanciateurObjetSerialisable>(&Self);
  MetaInfo->DeclarerExtension(IInstanciateur::IID, pourInstancier.get());
  Ptr<IAvecConteneur> pourLiberation = Nouveau<TInstanciateurObjetSerialisable>(&Self);
  MetaInfo->DeclarerExtension(IInstanciateurObjetSerialisable::IID, pourLiberation.get());
}

Ptr<IMetaInfoClasse> TObjetSerialisable::DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self) {
  Ptr<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(&Self);
  if (!Supports<IInstanciateur>(meta)) Self.DeclarerInstanciateurs(meta.get());
  return meta;
}

Ptr<IMetaInfoClasse> TObjetSerialisable::GetMetaInfoClasse() {
  return static_cast<const TObjetSerialisableClass&>(ClassType()).DeclarerMetaInfoClasse();
}

void TObjetSerialisable::EcrireMarqueur(IFormatter* Formateur) { Formateur->EcrireBoolean(false); }

void TObjetSerialisable::LireMarqueur(IFormatter* Formateur) {
  bool ignore = false;
  Formateur->LireBoolean(ignore);
}

TObject* TInstanciateurObjetSerialisable::Instancier() { return FClasseSerialisable->Create(false); }

TObjetSerialisable* TInstanciateurObjetSerialisable::InstancierAvecLiberation(bool AutoLiberation) {
  return FClasseSerialisable->Create(AutoLiberation);
}

// ---------------------------------------------------------------------------

void TCustomFormatSerialisationClass::SerialiserInstance(TObject* Instance, IFormatter* Formateur) const {
  if (Ptr<IInterface> objet = Supports<IInterface>(Instance)) SerialiserObjet(objet.get(), Formateur);
}

void TCustomFormatSerialisationClass::DeserialiserInstance(TObject* Instance, IFormatter* Formateur) const {
  if (Ptr<IInterface> objet = Supports<IInterface>(Instance)) DeserialiserObjet(objet.get(), Formateur);
}

void TFSTout::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur) {
  if (Ptr<IFSTout> tout = Supports<IFSTout>(Objet)) tout->Serialiser(Formateur, Self);
}

void TFSTout::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur) {
  if (Ptr<IFSTout> tout = Supports<IFSTout>(Objet)) tout->Deserialiser(Formateur, Self);
}

void TFSPourTrace::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                   IFormatter* Formateur) {
  if (Ptr<IFSPourTrace> trace = Supports<IFSPourTrace>(Objet))
    trace->SerialiserPourTrace(Formateur, Self);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSElements::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                  IFormatter* Formateur) {
  if (Ptr<IFSElements> elements = Supports<IFSElements>(Objet))
    elements->SerialiserElements(Formateur, Self);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSElements::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                    IFormatter* Formateur) {
  if (Ptr<IFSElements> elements = Supports<IFSElements>(Objet))
    elements->DeserialiserElements(Formateur, Self);
  else
    TFSTout::DeserialiserObjet(Self, Objet, Formateur);
}

void TFSJustePourTailleMemoire::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                                IFormatter* Formateur) {
  if (Ptr<IFSJustePourTailleMemoire> taille = Supports<IFSJustePourTailleMemoire>(Objet))
    taille->SerialiserTailleMemoire(Formateur, Self);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSJustePourTailleMemoire::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                                  IFormatter* Formateur) {
  if (Ptr<IFSJustePourTailleMemoire> taille = Supports<IFSJustePourTailleMemoire>(Objet))
    taille->DeserialiserTailleMemoire(Formateur, Self);
  else
    TFSTout::DeserialiserObjet(Self, Objet, Formateur);
}

void DeclarerMetaInfoInterfacesSerialisation() {
  DeclarerMetaInfoInterface<IFSTout>();
  DeclarerMetaInfoInterface<IFSPourTrace>();
  DeclarerMetaInfoInterface<IInstanciateurObjetSerialisable>();
  DeclarerMetaInfoInterface<IFSJustePourTailleMemoire>();
  DeclarerMetaInfoInterface<IFSElements>();
}

KS_CLASSE_DEFINIE(TInstanciateurObjetSerialisable)
KS_CLASSE_DEFINIE(TFSTout)
KS_CLASSE_DEFINIE(TFSPourTrace)
KS_CLASSE_DEFINIE(TFSElements)
KS_CLASSE_DEFINIE(TFSJustePourTailleMemoire)

}  // namespace ks
