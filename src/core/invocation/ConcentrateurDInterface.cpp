#include "core/invocation/ConcentrateurDInterface.h"

#include <unordered_map>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ConcentrateurDInterface, InterfaceSansCode,
                    "L'interface %s n'a pas de code généré : elle ne peut pas être invoquée")
KS_CHAINE_RESSOURCE(ConcentrateurDInterface, MethodeHorsInterface, "Méthode %d hors de l'interface %s")
KS_CHAINE_RESSOURCE(ConcentrateurDInterface, MethodeSansSignature,
                    "La méthode %s.%s n'a pas encore de signature : elle ne peut pas être appelée")

namespace {

// The generated code of the interfaces, by GUID (filled by the libraries'
// initialisation, emptied by the finalisation pass).
class TRegistreCodesInterfaces : public TClasseFinalisable {
  KS_CLASSE(TRegistreCodesInterfaces, TClasseFinalisable)
 public:
  static std::unordered_map<TGUID, const TCodeInterface*>& Codes() {
    if (!FCodes) {
      FCodes = new std::unordered_map<TGUID, const TCodeInterface*>();
      EnregistrerFinalisation(Class());
    }
    return *FCodes;
  }
  static const TCodeInterface* Trouver(const TGUID& AGuid) {
    if (!FCodes) return nullptr;
    auto it = FCodes->find(AGuid);
    return it == FCodes->end() ? nullptr : it->second;
  }
  static void Finaliser() {
    delete FCodes;
    FCodes = nullptr;
  }

 private:
  static inline std::unordered_map<TGUID, const TCodeInterface*>* FCodes = nullptr;
};

}  // namespace

void EnregistrerCodeInterface(const TCodeInterface& ACode) {
  auto& codes = TRegistreCodesInterfaces::Codes();
  auto [it, nouveau] = codes.emplace(ACode.Declaration->Guid, &ACode);
  if (!nouveau && it->second != &ACode) throw EListError(Exception_RS_DoublonsNonAutorises());
}

const TCodeInterface* TrouverCodeInterface(const TGUID& AGuid) { return TRegistreCodesInterfaces::Trouver(AGuid); }

void DistribuerMethodesIInterface(IInterface* AInterface, int32_t AIndice, void* const* ATrame) {
  switch (AIndice) {
    case 0:
      *static_cast<HRESULT*>(ATrame[0]) =
          AInterface->QueryInterface(*static_cast<const TGUID*>(ATrame[2]), static_cast<void**>(ATrame[3]));
      return;
    case 1:
      *static_cast<int32_t*>(ATrame[0]) = AInterface->_AddRef();
      return;
    case 2:
      *static_cast<int32_t*>(ATrame[0]) = AInterface->_Release();
      return;
    default:
      throw EListError(Format(ConcentrateurDInterface_RS_MethodeHorsInterface(), AIndice, QStringLiteral("IInterface")));
  }
}

void RefuserMethodeSansSignature(const char* AInterface, const char* AMethode) {
  throw Exception(Format(ConcentrateurDInterface_RS_MethodeSansSignature(), QString::fromUtf8(AInterface),
                         QString::fromUtf8(AMethode)));
}

void TConcentrateurDInterface::Initialiser(const TGUID& AGuid, const QString& ANom) {
  assert(!FCode && "a hub answers one interface");
  const TCodeInterface* code = TrouverCodeInterface(AGuid);
  if (!code) throw Exception(Format(ConcentrateurDInterface_RS_InterfaceSansCode(), ANom));
  FRelais.reset(code->CreerRelais(*this));
  FCode = code;
  FDistribuer = code->Distribuer;
}

void TConcentrateurDInterface::Initialiser(Ptr<IInfoServiceInvocable> ADescription) {
  Initialiser(ADescription->GetGuidService(), ADescription->GetNomService());
  FInfoService = std::move(ADescription);
}

bool TConcentrateurDInterface::QueryInterface(const TGUID& IID, void*& Obj) {
  if (TObjetInterfacable::QueryInterface(IID, Obj)) return true;
  if (FCode && IID == FCode->Declaration->Guid) {
    _AddRef();
    Obj = FRelais->InterfaceDecrite();
    return true;
  }
  Obj = nullptr;
  return false;
}

void TConcentrateurDInterface::Executer(int32_t AIndice, void* const* ATrame) {
  switch (AIndice) {
    case 0:
      *static_cast<HRESULT*>(ATrame[0]) =
          QueryInterface(*static_cast<const TGUID*>(ATrame[2]), static_cast<void**>(ATrame[3]));
      return;
    case 1:
      *static_cast<int32_t*>(ATrame[0]) = _AddRef();
      return;
    case 2: {
      // May free the owner and this hub: nothing of the hub is touched after.
      const int32_t compte = _Release();
      *static_cast<int32_t*>(ATrame[0]) = compte;
      return;
    }
    default:
      throw EListError(Format(ConcentrateurDInterface_RS_MethodeHorsInterface(), AIndice,
                              FCode ? QString::fromLatin1(FCode->Declaration->Nom) : QString()));
  }
}

void TConcentrateurDInterface::Destroy() {
  FRelais.reset();
  FCibleDirecte = nullptr;
  FCode = nullptr;
  FDistribuer = nullptr;
  FInfoService = nullptr;
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(TConcentrateurDInterface)

}  // namespace ks
