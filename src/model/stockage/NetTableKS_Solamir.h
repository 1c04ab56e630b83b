// The stored accounts of the base with the maker's online service
// ("SOLAMIR", in files from 10.0.0.0).
//
//  - TNetSolamirCP: the stored form every product of the maker shares
//    (TypeNetSolamir, model/utilisateurs/GestionNetTableSolamir.h: Ident,
//    Email, the enciphered password as it stores itself, Guid, Etat,
//    Details), read and written by its column table (TGestionNetTableSolamir);
//    a row read is synchronised.
//  - TNetSolamir: the planning's registration, with the SQL export
//    "KAL_SOLAMIR" of the same column table: IDENT, EMAIL, MOTDEPASSE, GUID,
//    ETAT (the ordinal), DETAILS. The password never leaves the base in
//    clear: its column is declared and left empty.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/utilisateurs/GestionNetTableSolamir.h"

namespace ks {

using TNetXiKSTypeSolamir = TNetXiKSType<TypeSolamir, TypeNetSolamir>;

class TNetSolamirCP : public TNetXiKSTypeSolamir {
  KS_CLASSE_DECLAREE(TNetSolamirCP, TNetXiKSTypeSolamir)
 public:
  using TNetXiKSTypeSolamir::TNetXiKSTypeSolamir;
  void ConvertirLecture(const TypeNetSolamir& AEnregistrement, TypeSolamir& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeSolamir& ARecord, uint32_t ANumero, bool AMode, TypeNetSolamir& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetSolamir : public TNetSolamirCP {
  KS_CLASSE_DECLAREE(TNetSolamir, TNetSolamirCP)
 public:
  using TNetSolamirCP::TNetSolamirCP;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
};

}  // namespace ks
