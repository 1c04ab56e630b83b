// Object values held as parameters: the value methods of object references
// (TMethodesObject) and the parameter that holds one (TParametreObject).
//
// An object value is a reference; whether it is freed when it is replaced or
// when the parameter goes is the parameter's liberation flag.
//
// Threads: a parameter belongs to one thread.
#pragma once

#include "core/serialisation/Parametres.h"

namespace ks {

// The value methods of object references (meta-information of the class TObject).
class TMethodesObject : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesObject, TCustomMethodes)
 public:
  // Frees the object when ALiberer; the reference becomes nil either way.
  static void Vider(TObject*& AValeur, bool ALiberer);
  static bool EstValeurNulle(TObject* AValeur) { return AValeur == nullptr; }
  // The two addresses compared: -1, 0 or 1; AMode 1 reverses the result.
  static int32_t Comparer(TObject* AValeur1, TObject* AValeur2, const void* AParam, int32_t AMode);
  // The object written, resp. read (the caller owns it), with its class's
  // meta-information name; the formatter must be an object formatter
  // (IFormatter), else EIntfCastError.
  static int32_t Serialiser(TObject* AValeur, IFormatterTypesSimples* AFormateur,
                            const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(TObject*& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

struct IParametreObject : virtual ICustomParametre {
  KS_INTERFACE(IParametreObject, "{B844B560-8943-4A2C-BFB2-3CB1B209F0A3}")
  virtual TObject* GetValeur() = 0;
  virtual void SetValeur(TObject* AValeur) = 0;

 protected:
  ~IParametreObject() = default;
};

class TParametreObject : public TParametreType<TParametreObject, TObject*, IParametreObject, TMethodesObject> {
  KS_CLASSE_DECLAREE(TParametreObject, TCustomParametre)
  KS_INTERFACES(IParametreObject)
 public:
  using TParametreType::TParametreType;
  // The previous object released (freed when the parameter owns its value),
  // then the new one stored; the object it holds already changes nothing.
  void SetValeur(TObject* AValeur) override;
  // The object read was made from its name for this parameter alone: the
  // parameter owns it (its liberation flag is set) whatever the bytes said.
  void DeserialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
};

}  // namespace ks
