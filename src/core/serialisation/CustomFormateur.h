// TCustomFormateur: the abstract formatter. Concrete formatters supply the
// elementary writes and reads and the sections; this class turns objects into
// their meta-information name followed by their fields, reads them back
// through the instantiator of the name, and dispatches the generic Write and
// Read on the kind of the value's type.
//
// A formatter is made not self-freeing: free it, or hand it to counting with
// Liberer(). It owns its stream when asked to (or when it made it). One thread;
// the registry lock is held only while a name is resolved or written.
#pragma once

#include <memory>

#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Formatter.h"

namespace ks {

class TCustomFormateur : public TObjetInterfacable, public virtual IFormatter {
  KS_CLASSE_DECLAREE(TCustomFormateur, TObjetInterfacable)
  KS_INTERFACES(IFormatterTypesSimples, IFormatter)
 public:
  // With Flux nil, the formatter makes a memory stream and owns it.
  TCustomFormateur(TypeEncodageFormateur Encodage, bool PossedeFlux, TStream* Flux);
  // Over Flux, which the formatter owns from now on (nil: a memory stream of its own).
  TCustomFormateur(TypeEncodageFormateur Encodage, std::unique_ptr<TStream> Flux);
  ~TCustomFormateur() override;

  TStream* GetFlux() override { return FFlux; }
  virtual int32_t EcrireMetaInfo(IMetaInfo* MetaInfo);
  virtual int32_t LireMetaInfo(Ptr<IMetaInfo>& MetaInfo);
  // Bytes each value carries in front of it (0 here).
  virtual int32_t TailleEnteteValeur() { return 0; }
  virtual int32_t ReserveEntier() { return 0; }

  int32_t EcrireLongInt(int32_t Valeur) override { return EcrireInteger(Valeur); }
  int32_t LireLongInt(int32_t& Valeur) override { return LireInteger(Valeur); }
  int32_t EcrireLongWord(uint32_t Valeur) override { return EcrireCardinal(Valeur); }
  int32_t LireLongWord(uint32_t& Valeur) override { return LireCardinal(Valeur); }
  int32_t EcrireReal(double Valeur) override { return EcrireDouble(Valeur); }
  int32_t LireReal(double& Valeur) override { return LireDouble(Valeur); }

  int32_t EcrireClasse(const TClass* Classe) override;
  int32_t LireClasse(const TClass*& Classe) override;
  int32_t Write(const void* Valeur, const TTypeInfo* Type) override;
  int32_t Read(void* Valeur, const TTypeInfo* Type) override;
  // One EcrireByte / LireByte per byte; the sum of the answers.
  int32_t EcrireOctets(const void* Donnees, int32_t Taille) override;
  int32_t LireOctets(void* Donnees, int32_t Taille) override;

  TypeEncodageFormateur GetEncodage() override { return FEncodage; }
  void SetEncodage(TypeEncodageFormateur Encodage) override { FEncodage = Encodage; }
  bool GetAvecExceptions() override { return FAvecExceptions; }
  void SetAvecExceptions(bool AvecExceptions) override { FAvecExceptions = AvecExceptions; }
  bool VerifierReste(int64_t Octets) override;

  Ptr<IInterface> GetContexteSerialisation() override { return FContexteSerialisation; }
  void SetContexteSerialisation(IInterface* Contexte) override { FContexteSerialisation = Contexte; }
  void EcrireObjet(IInterface* Objet, const TCustomFormatSerialisationClass& Format) override;
  Ptr<IInterface> LireObjet(const TCustomFormatSerialisationClass& Format) override;
  Ptr<IInterface> LireObjetDerive(const TCustomFormatSerialisationClass& Format, const TClass& Racine) override;
  void EcrireInstance(TObject* Instance, const TCustomFormatSerialisationClass& Format) override;
  TObject* LireInstance(const TCustomFormatSerialisationClass& Format) override;

  // Objects read one inside another beyond this depth are a read error: no
  // real stream nests them that deep, and a forged one would exhaust the stack.
  static constexpr int32_t ProfondeurObjetsMax = 500;

  // The object operations make no section calls from now on.
  void SansSections() { FSansSections = true; }
  static EReadError ErreurLecture();
  static EWriteError ErreurEcriture();
  // Adds a part's answer to a running total; -1 on either side stays -1.
  static void CumulerResultat(int32_t& Total, int32_t Partie) {
    Total = (Total == -1 || Partie == -1) ? -1 : Total + Partie;
  }

 protected:
  void Destroy() override;
  // -1, or the read error when AvecExceptions.
  int32_t EchecLecture();
  int32_t EchecEcriture();

 private:
  // Reads the name and makes the object; nullptr for "NIL". With ARacine, a
  // class that does not derive from it is refused before it is made.
  TObject* LireEtInstancier(const TCustomFormatSerialisationClass& Format, const TClass* ARacine);
  Ptr<IInterface> LireObjetDeClasse(const TCustomFormatSerialisationClass& Format, const TClass* ARacine);

  std::unique_ptr<TStream> FFluxPossede;  // the stream, when the formatter owns it
  bool FAvecExceptions = true;
  TStream* FFlux;
  TypeEncodageFormateur FEncodage;
  Ptr<IInterface> FContexteSerialisation;
  bool FSansSections = false;
  int32_t FProfondeurLecture = 0;  // objects being read, one inside another
};

}  // namespace ks
