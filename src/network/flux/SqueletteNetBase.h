// The maker of reduced streams of the published base (FluxBase.h): what a
// peer that holds an older copy of the base file lacks, and nothing more.
//
// It keeps the skeleton of one base file (its ranges, and the SHA-256
// fingerprints of their pieces of 32,768 bytes; SqueletteNetFichier.h), made
// at the first request for that base and kept while the file only grows by
// appended commands (the minimal stream sends those as an extra range). Any
// event of the base (a save, a read, a rename, a close, its end) drops it:
// the file may have been rewritten, and a skeleton of another file would
// send the peer wrong pieces. The next request makes it again.
//
// For a peer whose fingerprints have the skeleton's fingerprint size, the
// answer is the minimal stream, behind the head of the sub-file (the two
// heads, the filtered items left out of what the base head announces);
// otherwise (the trace told "Tailles empreintes client et serveur
// différentes" when the sizes differ), or when the minimal stream cannot be
// made (another list of elements, a file without skeleton, a read failure),
// the single-file stream of the base less the filtered items, told complete.
//
// Threads: the main thread. Ownership: counted; the base is not owned (its
// end drops it).
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/objects/ObjetInterfacable.h"
#include "network/flux/FluxBase.h"

namespace ks {

class TNetBase;
class TSqueletteNetFichier;
class TDecoupeurDonneesBrutesStandard;
enum class TypeEvenementNetBase : uint8_t;

class TGestionSqueletteNetBase : public TObjetInterfacable, public virtual IFabriqueFluxMinimalNetBase {
  KS_CLASSE_DECLAREE(TGestionSqueletteNetBase, TObjetInterfacable)
  KS_INTERFACES(IFabriqueFluxMinimalNetBase)
 public:
  TGestionSqueletteNetBase();
  ~TGestionSqueletteNetBase() override;

  QByteArray FabriquerFluxMinimal(TNetBase* ABase, const QByteArray& AEmpreintes, const QStringList& AFiltres,
                                  TCustomTraceur* ATrace, bool& AComplet) override;
  // Drops the skeleton and makes the one of ABase's file (none when the
  // file cannot give one); follows ABase's events from then on.
  void ReconstruireSquelette(TNetBase* ABase) override;
  // The skeleton kept (nil when none): tests.
  const TSqueletteNetFichier* Squelette() const { return FSquelette.get(); }

 private:
  void SuivreBase(TNetBase* ABase);
  void SurEvenementNetBase(TNetBase* ABase, TypeEvenementNetBase AEvenement);

  Ptr<TDecoupeurDonneesBrutesStandard> FDecoupeur;
  std::unique_ptr<TSqueletteNetFichier> FSquelette;
  TNetBase* FBase = nullptr;  // the base followed; nil when none
};

}  // namespace ks
