// The skeleton of a base file, the sub-files written from it, the minimal
// stream sent to a peer that holds an older copy of the file, and the
// single-file stream of a base.
//
// A base file (NetDatabaseFormatter.h) is a sequence of byte ranges: the
// heads, the PARAM section, one DATA block per data item, the CMD blocks.
// The skeleton keeps the heads as values and the other ranges as elements
// (PARAMETRES, one per data item named after it, COMMANDES for all the CMD
// blocks together), in file order; with a splitter, each element also keeps
// the SHA-256 fingerprints of its pieces of 32,768 bytes (the last piece
// shorter; an empty range has none).
//
// A peer's fingerprints (DeserialiserEmpreintes), all integers UInt32 as the
// binary formatter writes them:
//   format (1) · fingerprint size F · element count n ·
//   n times: name (string), kind (0..4), fingerprint count m, m times F bytes
// Another format, a size F outside 1..64, a kind outside 0..4, or a count
// that the bytes left in the stream cannot hold gives the empty answer,
// before anything is allocated for it.
//
// The minimal stream (FabriquerFluxMinimal), written through the target
// formatter, integers UInt32, "raw" bytes without a count:
//   header length L, L raw bytes (the head of a sub-file, prepared by the
//     caller) · element count (server elements, plus 1 for commands appended
//     after the skeleton was built)
//   per server element but COMMANDES: name (string), status
//     (TypeStatutFluxElementSquelette), then
//       SFES_PartielClient: server piece count, count D of differing pieces,
//         D times: piece number, piece size, the piece's raw bytes
//       SFES_CompletServeur: element size, the element's raw bytes
//       SFES_CompletClient, SFES_FiltrerServeur: nothing
//   when commands are known: "COMMANDES", SFES_CompletServeur, size C, the C
//     raw bytes from the first CMD tag to the end of the server file
//   total size of the file the peer rebuilds (the server file less the
//   filtered items) · Boolean (1 byte): an MD5 of the whole server file
//   follows (16 raw bytes); only without filtered items and with the option
//   GestionTransfertFlux.CalculEmpreinteFluxComplet.
//
// Threads: the main thread. Ownership: skeletons and their elements are plain
// objects (std::unique_ptr); the skeleton owns its elements.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/types/TypeInfo.h"
#include "database/formats/NetDatabaseFormatter.h"

namespace ks {

class TCustomTraceur;
struct IListeNetFormatterClass;

// The kind of a range of a base file (the set is TypeGenresElementSquelette,
// NetDatabaseFormatter.h). The two heads are fields of the skeleton; the
// other three kinds are its elements.
enum class TypeGenreElementSquelette : uint8_t {
  GES_EnteteNetFichier,
  GES_EnteteNetBase,
  GES_ParametresBase,
  GES_NetDonnee,
  GES_Commandes,
};
KS_TYPE_ENUM(TypeGenreElementSquelette, GES_EnteteNetFichier, GES_EnteteNetBase, GES_ParametresBase, GES_NetDonnee,
             GES_Commandes)

// What the minimal stream carries for one element.
enum class TypeStatutFluxElementSquelette : uint8_t {
  SFES_CompletClient,   // the peer's copy is right: nothing sent
  SFES_PartielClient,   // the differing pieces sent
  SFES_CompletServeur,  // the whole range sent
  SFES_FiltrerServeur,  // a filtered data item: nothing sent
};
KS_TYPE_ENUM(TypeStatutFluxElementSquelette, SFES_CompletClient, SFES_PartielClient, SFES_CompletServeur,
             SFES_FiltrerServeur)

// One piece of a range.
struct TypeInfosDonneesBrute {
  int32_t Ordre = 0;        // 0-based piece number
  QByteArray Empreinte;     // its fingerprint
  int64_t Debut = 0;        // offset of the piece within the range
  int64_t Taille = 0;       // its size
};

// The fingerprints of one element as a peer sends them.
struct TypeEmpreinteElementSquelette {
  QString Nom;
  TypeGenreElementSquelette Genre = TypeGenreElementSquelette::GES_EnteteNetFichier;
  std::vector<QByteArray> Empreintes;
};

// Splits the bytes of a range into fingerprinted pieces.
struct IDecoupeurDonneesBrutes : virtual IInterface {
  KS_INTERFACE(IDecoupeurDonneesBrutes, "{6C1E8A42-9F37-4B5D-A2E0-3D7B94C15F86}")
  // The byte size of one fingerprint.
  virtual int32_t TailleEmpreinte() = 0;
  // The pieces of the ATaille bytes at ADonnees, a range of kind AGenre.
  virtual void Decouper(TypeGenreElementSquelette AGenre, const uint8_t* ADonnees, int64_t ATaille,
                        std::vector<TypeInfosDonneesBrute>& APieces) = 0;

 protected:
  ~IDecoupeurDonneesBrutes() = default;
};

// Pieces of a size given at creation (the server uses 32,768), each
// fingerprinted by its SHA-256 digest (32 bytes). Self-freeing.
class TDecoupeurDonneesBrutesStandard : public TObjetInterfacable, public virtual IDecoupeurDonneesBrutes {
  KS_CLASSE_DECLAREE(TDecoupeurDonneesBrutesStandard, TObjetInterfacable)
  KS_INTERFACES(IDecoupeurDonneesBrutes)
 public:
  static constexpr int32_t TailleBlocServeur = 32768;

  // ATailleBloc: at least 1.
  explicit TDecoupeurDonneesBrutesStandard(int32_t ATailleBloc);

  int32_t TailleEmpreinte() override { return 32; }
  void Decouper(TypeGenreElementSquelette AGenre, const uint8_t* ADonnees, int64_t ATaille,
                std::vector<TypeInfosDonneesBrute>& APieces) override;

  int32_t TailleBloc() const { return FTailleBloc; }

 private:
  int32_t FTailleBloc;
};

// One range of the file.
class TElementSquelette : public TObject {
  KS_CLASSE_DECLAREE(TElementSquelette, TObject)
 public:
  // With ADecoupeur, reads the ATaille bytes at ADebut of AFlux (its
  // position given back) and keeps the splitter's pieces; a stream that does
  // not hold them is the format's read error.
  TElementSquelette(const QString& ANom, IDecoupeurDonneesBrutes* ADecoupeur, TStream* AFlux, int64_t ATaille,
                    int64_t ADebut, TypeGenreElementSquelette AGenre);

  const QString& Nom() const { return FNom; }
  int64_t Debut() const { return FDebut; }
  int64_t Taille() const { return FTaille; }
  TypeGenreElementSquelette Genre() const { return FGenre; }
  int32_t NombreEmpreintes() const { return int32_t(FInfosDonneesBrute.size()); }
  const std::vector<TypeInfosDonneesBrute>& InfosDonneesBrute() const { return FInfosDonneesBrute; }
  // The range grows to end at AFin (the COMMANDES element, block by block).
  void EtendreJusqua(int64_t AFin) { FTaille = AFin - FDebut; }

 private:
  QString FNom;
  TypeGenreElementSquelette FGenre;
  int64_t FDebut;
  int64_t FTaille;
  std::vector<TypeInfosDonneesBrute> FInfosDonneesBrute;
};

class TSqueletteNetFichier : public TObject {
  KS_CLASSE_DECLAREE(TSqueletteNetFichier, TObject)
 public:
  TypeEnteteNetFichier FEnteteNetFichier;
  bool FGestionEnteteNetBase = false;
  uint8_t FProduitEcrivain = 0;
  uint8_t FTypeLogicielEcrivain = 0;
  uint8_t FPaysDistribution = 0;
  TypeVersion FVersionBase;
  TypeEnteteNetBase FEnteteNetBase;
  int32_t FTailleEmpreinte = 0;  // 0 without splitter

  // The elements whose kind is in AGenres; all of them for an empty set.
  int32_t GetNombreElements(TypeGenresElementSquelette AGenres = {}) const;
  void AjouterElement(std::unique_ptr<TElementSquelette> AElement) { FElementsSquelette.push_back(std::move(AElement)); }
  TElementSquelette* GetElement(int32_t APosition) const { return FElementsSquelette.at(size_t(APosition)).get(); }

 private:
  std::vector<std::unique_ptr<TElementSquelette>> FElementsSquelette;  // in file order
};

// Fills a skeleton while the formatter reads a file (FabriquerSquelette).
class TConstructeurSquelette : public TObject {
  KS_CLASSE_DECLAREE(TConstructeurSquelette, TObject)
 public:
  // ASquelette (not owned) takes the splitter's fingerprint size (0 without).
  TConstructeurSquelette(TSqueletteNetFichier* ASquelette, IDecoupeurDonneesBrutes* ADecoupeur);

  void GererEnteteFichier(const TypeEnteteNetFichier& AEnteteFichier, bool AGestionEnteteNetBase,
                          const TypeVersion& AVersionBase, uint8_t APaysDistribution, uint8_t ATypeLogicielEcrivain,
                          uint8_t AProduitEcrivain, const TypeEnteteNetBase& AEnteteNetBase);
  // The PARAM section: tag at ADebut, content of ATaille bytes ATailleEntete
  // bytes after it. Adds "PARAMETRES" and steps over the content.
  void GererParametresBase(IBinaryFormatter* AFormateur, int64_t ATaille, int64_t ATailleEntete, int64_t ADebut);
  // A DATA block whose content of ATailleNetDonnee bytes starts ATailleEntete
  // bytes after APositionEntete (the position after its tag): adds the item
  // from PositionSignature to the block's end and steps over the content.
  void GererNetDonnee(IBinaryFormatter* AFormateur, const QString& ANomDonnee, int64_t ATailleNetDonnee,
                      int64_t ATailleEntete, int64_t APositionEntete);
  // A CMD block (same measures): COMMANDES made at the first, extended to the
  // end of each further one.
  void GererCommande(IBinaryFormatter* AFormateur, int64_t ATailleCommande, int64_t ATailleEntete,
                     int64_t APositionEntete);

  // Where the block being read started (before its tag).
  int64_t PositionSignature() const { return FPositionSignature; }
  void SetPositionSignature(int64_t APosition) { FPositionSignature = APosition; }

 private:
  TSqueletteNetFichier* FSquelette;
  Ptr<IDecoupeurDonneesBrutes> FDecoupeurDonneesBrutes;
  int64_t FPositionSignature = 0;
  TElementSquelette* FElementCommandes = nullptr;
};

// The names of the three kinds of elements.
inline const QString NomElementParametres = QStringLiteral("PARAMETRES");
inline const QString NomElementCommandes = QStringLiteral("COMMANDES");

class TUtilitairesSqueletteNetFichier {
 public:
  // The largest fingerprint read from a peer (SHA-512 would be 64).
  static constexpr int32_t TailleEmpreinteMax = 64;

  // A peer's fingerprints (see the top of this file); the empty answer, with
  // ATailleEmpreinte 0, for a wrong format, absurd counts or a read failure.
  static std::vector<TypeEmpreinteElementSquelette> DeserialiserEmpreintes(IFormatter* AFormateur,
                                                                           int32_t& ATailleEmpreinte);
  // Writes through AFormateurDest the minimal stream that rebuilds the file
  // of AFormateurBaseServeur (its skeleton ASqueletteServeur) from the
  // peer's copy whose fingerprints are AEmpreintesClient, the items named in
  // ANetDonneesAFiltrer left out, AFluxEntete (whole, from its beginning;
  // nil for none) in front. False, with nothing written, when the peer's
  // elements do not match the server's (count, names or kinds). ATrace may
  // be nil. The server stream's position is given back.
  static bool FabriquerFluxMinimal(IFormatter* AFormateurDest, IFormatter* AFormateurBaseServeur,
                                   const TSqueletteNetFichier& ASqueletteServeur,
                                   const std::vector<TypeEmpreinteElementSquelette>& AEmpreintesClient,
                                   const QStringList& ANetDonneesAFiltrer, TStream* AFluxEntete,
                                   TCustomTraceur* ATrace);
};

// The single-file stream: through a sized binary formatter (UTF-8) over
// ACible, the name of the base file as a string, then the base file as a
// sized block: the whole base (AFichier's full write into that formatter)
// without excluded names; with some, the sub-file of every kind less the
// items named in AExclus, made from the open file's skeleton (its class
// found in AListe), or the whole base when the file's class has no skeleton
// or the sub-file cannot be made. Never raises: a failure leaves in ACible
// what was written before it.
void EcrireFluxMonoFichier(IFichierNetBase* AFichier, IListeNetFormatterClass* AListe, const QStringList& AExclus,
                           TStream* ACible);
// The same for a persisted base: see EcrireFluxMonoFichier in
// database/netbase/NetBase.h.

}  // namespace ks
