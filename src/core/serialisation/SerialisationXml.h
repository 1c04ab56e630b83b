// Objects written into an XML element and read back by the name of their
// class's meta-information: the element's attribute "metainfo" names it, and
// the object writes and reads the rest itself (IFSSerialisableXml). The
// update service's events travel through the event journal this way.
//
// Threads: those of the element's document; the meta-information registry
// is used under its lock.
#pragma once

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TNoeudXml;

struct IFSSerialisableXml : virtual IInterface {
  KS_INTERFACE(IFSSerialisableXml, "{DE0968C0-1ED5-4BD9-8783-82C8EF87A8FF}")
  // Writes the object's fields into AElement (its attributes and children).
  virtual void EcrireDansElementXml(TNoeudXml& AElement) = 0;
  // Reads them back from an element written by EcrireDansElementXml.
  virtual void LireDepuisElementXml(const TNoeudXml& AElement) = 0;

 protected:
  ~IFSSerialisableXml() = default;
};

class TFSSerialisationXml : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TFSSerialisationXml, TClasseNonInstanciable)
 public:
  // Nothing for a nil object. Otherwise sets the attribute "metainfo" to the
  // name of the object's class meta-information, then the object writes
  // itself. Raises Exception when the object has no class meta-information
  // or does not implement IFSSerialisableXml.
  static void SerialiserDansXml(TNoeudXml& AElement, IInterface* AObjet);
  // Nil when the attribute "metainfo" is absent or empty. Otherwise a new
  // object of the class it names (self-freeing for a serialisable class),
  // which has read itself from the element.
  // Raises Exception when no meta-information has that name, when it has no
  // instantiator, or when its objects do not implement IFSSerialisableXml.
  static Ptr<IInterface> DeserialiserDepuisXml(const TNoeudXml& AElement);
};

// Declares the meta-information of IFSSerialisableXml (InitialiserCore).
void DeclarerMetaInfoSerialisationXml();

}  // namespace ks
