/*
 * Builds the list of stored tables from the shared .def file and uses its lines to create the
 * descriptors that suit a base's data version. InstancierTablesKS walks the list and calls each
 * line's Instancier; InstancierTableKS then drops a table that has disappeared, asks
 * ChoisirDispositionKS for the layout and has the base create the descriptor. The data version
 * must therefore be known to the base before registration starts.
 */
#include "model/stockage/InstanciateurTableKS.h"

#include <stdexcept>

namespace ks {

// The lines of the planning's list (model/base/ListeTablesKS.def), in its order.
const std::vector<TLigneTableKS>& TablesKS() {
// Strips the parentheses around a version in the list, so that (10, 0, 1) becomes the initialiser
// {10, 0, 1}.
#define KS_DEPLIER_VERSION(...) __VA_ARGS__
// Keeps the threshold and drops the class, while InstanciateursTablesKS.h does the reverse with
// the same entries; this keeps both sequences in step.
#define KS_AVANT(Classe, ...) TypeVersion{__VA_ARGS__},
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, ...) \
  {Rang,                                                                       \
   #Nom,                                                                       \
   NomInscrit,                                                                 \
   {KS_DEPLIER_VERSION VersionMinimale},                                       \
   {KS_DEPLIER_VERSION Anciennes},                                             \
   {},                                                                         \
   &TInstanciateur##Nom::Instancier},
#define KS_LIGNE_TABLE_ANCIENNE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, Disparition, Service) \
  {Rang,                                                                                                 \
   #Nom,                                                                                                 \
   NomInscrit,                                                                                           \
   {KS_DEPLIER_VERSION VersionMinimale},                                                                 \
   {KS_DEPLIER_VERSION Anciennes},                                                                       \
   {KS_DEPLIER_VERSION Disparition},                                                                     \
   &TInstanciateur##Nom::Instancier},
  // Built on the first call, then shared by reference.
  static const std::vector<TLigneTableKS> liste{
#include "model/base/ListeTablesKS.def"
  };
#undef KS_DEPLIER_VERSION
  return liste;
}

// Rank 1 is index 0; at() throws std::out_of_range for a rank outside the list, 0 included.
const TLigneTableKS& LigneTableKS(int32_t ARang) { return TablesKS().at(std::size_t(ARang - 1)); }

// Thresholds must ascend, as the first match wins: with 10.0.2 and 12.0.0, version 11.0.3 gives 1
// and 12.0.0 gives -1.
int32_t ChoisirDispositionKS(const TypeVersion& AVersion, std::span<const TypeVersion> ASeuils) {
  for (std::size_t i = 0; i < ASeuils.size(); ++i)
    if (AVersion < ASeuils[i]) return int32_t(i);
  return -1;
}

TNetXi* InstancierTableKS(TNetBase* ANetBase, const TLigneTableKS& ALigne,
                          std::span<const TNetBase::TFabriqueNetXi> AAnciennes, TNetBase::TFabriqueNetXi ACourante,
                          const TClass* AClasseTable) {
  // The index found among the thresholds is used on AAnciennes below, so both must have the same
  // length.
  if (AAnciennes.size() != ALigne.Seuils.size())
    throw std::logic_error("a table's older descriptors and thresholds differ in number");
  const TypeVersion version = ANetBase->GetVersionDonnees();
  // The bound is exclusive: a base exactly at the Disparition version gets null, and CreerNetXi is
  // not called.
  if (!ALigne.Disparition.Numeros.empty() && !(version < ALigne.Disparition)) return nullptr;
  const int32_t choix = ChoisirDispositionKS(version, ALigne.Seuils);
  const TNetBase::TFabriqueNetXi fabrique = choix < 0 ? ACourante : AAnciennes[std::size_t(choix)];
  return ANetBase->CreerNetXi(fabrique, AClasseTable ? *AClasseTable : TObject::Class(), ALigne.VersionMinimale,
                              QString::fromLatin1(ALigne.NomInscrit));
}

void InstancierTablesKS(TNetBase* ANetBase, std::array<TNetXi*, 152>& ADescripteurs) {
  // Ranks without an instanciator must read as null, not as an earlier pointer.
  ADescripteurs.fill(nullptr);
  for (const TLigneTableKS& ligne : TablesKS())
    if (ligne.Instancier) ADescripteurs[std::size_t(ligne.Rang - 1)] = ligne.Instancier(ANetBase, ligne);
}

}  // namespace ks
