// The window's fixed texts: captions, labels, hints and the defaults of the
// fields, as the desktop window carries them.

export const FRESH_STEAM = [
  { name: 'RB_X01', caption: 'сухой насыщенный' },
  { name: 'RB_X02', caption: 'перегретый' },
];

// In screen order; the code follows the choice, not the position.
export const SCHEMES = [
  { code: 1, name: 'RB_REN', caption: 'Цикл Ренкина' },
  { code: 2, name: 'RB_GPP', caption: 'ЦВД+ газ-вый ПП+ ЦНД' },
  { code: 3, name: 'RB_GPP2', caption: 'ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД' },
  { code: 4, name: 'RB_C', caption: 'ЦВД+ С+ ЦНД' },
  { code: 5, name: 'RB_C2', caption: 'ЦВД+ С1+ ЦСД+ С2+ ЦНД' },
  { code: 8, name: 'RB_GPP1', caption: 'ЦВД+ паровой ПП+ ЦНД' },
  { code: 6, name: 'RB_CPP', caption: 'ЦВД+ С+ паровой ПП+ ЦНД' },
  { code: 7, name: 'RB_CPP2', caption: 'ЦВД+ С+ паровой ПП1-2+ ЦНД ' },
  { code: 9, name: 'RadioButton1', caption: 'ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД  ' },
];

export const SCHEME_NAMES = [
  'Цикл Ренкина',
  'ЦВД+ газ-вый ПП+ ЦНД',
  'ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД',
  'ЦВД+ С+ ЦНД',
  'ЦВД+ С1+ ЦСД+ С2+ ЦНД',
  'ЦВД+ С+ паровой ПП+ ЦНД',
  'ЦВД+ С+ паровой ПП1-2+ ЦНД',
  'ЦВД+ паровой ПП+ ЦНД',
  'ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД',
];

// One row per argument, in code order: its choice, its fixed-value field and
// its range fields, with their labels and the fixed field's hint.
export const ARGUMENTS = [
  { code: 1, name: 'Rb_P0', caption: 'Po   - давление свежего пара', short: 'Po',
    fixed: 'P0', min: 'P0min', max: 'P0max', labels: ['Po', 'PoMin', 'PoMax'],
    hint: 'Давление свежего пара, МПа' },
  { code: 2, name: 'RB_T0', caption: 'to    - температура свежего пара', short: 'To',
    fixed: 'T0', min: 'T0min', max: 'T0max', labels: ['To', 'ToMin', 'ToMax'],
    hint: 'Температура  свежего пара, С' },
  { code: 3, name: 'RB_Pk', caption: 'Pк   - давление отработавшего пара', short: 'Pк',
    fixed: 'Pk', min: 'Pkmin', max: 'Pkmax', labels: ['Pк', 'PкMin', 'PкMax'],
    hint: 'Давление отработавшего пара, МПа' },
  { code: 4, name: 'RB_Prasd', caption: 'Pр   - разделительное давление ЦВД-ЦСД', short: 'Pр',
    fixed: 'Prasd', min: 'PrasdMin', max: 'PrasdMax', labels: ['Pр', 'PрMin', 'PрMax'],
    hint: 'Разделительное давление, МПа' },
  { code: 5, name: 'RB_Prasd2', caption: 'Pр2 - разделительное  давление ЦСД-ЦНД', short: 'Pр2',
    fixed: 'Prasd2', min: 'Prasd2min', max: 'Prasd2max', labels: ['Pр2', 'Pр2min', 'Pр2max'],
    hint: 'Разделительное давление, МПа' },
  { code: 6, name: 'RB_Tpp', caption: 'Tпп - температура ПП1', short: 'Tпп',
    fixed: 'Tpp', min: 'TppMin', max: 'TppMax', labels: ['Tпп', 'TппMin', 'TппMax'],
    hint: 'Температура ПП, С' },
  { code: 7, name: 'RB_Tpp2', caption: 'Tпп2 - температура ПП2', short: 'Tпп2',
    fixed: 'Tpp2', min: 'Tpp2min', max: 'Tpp2max', labels: ['Tпп2', 'Tпп2min', 'Tпп2max'],
    hint: 'Температура ПП, С' },
  { code: 8, name: 'RB_Pq', caption: 'Pq    - давление греющего пара на ПП1', short: 'Pq',
    fixed: 'Pq', min: 'PqMin', max: 'PqMax', labels: ['Pq ', 'PqMin', 'PqMax'],
    hint: '1, МПа' },
];

export const MIDDLE = [
  { field: 'KPDoiW', label: 'КПДoi(вд)= ', hint: 'Внутренний относительный КПД ЦВД' },
  { field: 'KPDoiS', label: 'КПДoi(сд)= ', hint: 'Внутренний относительный КПД ЦСД' },
  { field: 'KPDoiN', label: 'КПДoi(нд)= ', hint: 'Внутренний относительный КПД ЦНД' },
  { field: 'dPspp', label: 'dPспп= ', hint: 'Относительная потеря давления в тракте промперегрева (сепарации), %' },
  { field: 'dPspp2', label: 'dPспп2= ', hint: 'Относительная потеря давления во втором тракте промперегрева (сепарации), %' },
  { field: 'dTspp', label: 'dTспп= ', hint: 'Недогрев пара в первой ступени парового ПП, К' },
  { field: 'dTspp2', label: 'dTспп2= ', hint: 'Недогрев пара во второй ступени парового ПП, К' },
  { field: 'KPDnas', label: 'КПДнас= ', hint: 'КПД питательного насоса' },
];

export const DEFAULTS = {
  Nvar: '15', KPDoiW: '0,85', KPDoiS: '0,85', KPDoiN: '0,85', dPspp: '0', dPspp2: '0',
  KPDnas: '0,65', dTspp: '15', dTspp2: '10',
  P0: '6', T0: '400', Pk: '0,01', Prasd: '2', Prasd2: '0,2', Tpp: '450', Tpp2: '450', Pq: '4,497',
  P0max: '8', P0min: '6', T0max: '600', T0min: '450', Pkmax: '0,09', Pkmin: '0,01',
  PrasdMax: '4', PrasdMin: '2', Prasd2max: '2', Prasd2min: '0,1', TppMax: '600', Tpp2max: '600',
  TppMin: '450', Tpp2min: '450', PqMax: '6', PqMin: '4',
};

export const HEADERS = ['N, вар', 'Po,МПа', 'To,гр', 'Pк,МПа', 'Pр,МПа', 'Pр2,МПа', 'Тпп,гр',
  'Тпп2,гр', 'Pq,МПа', 'КПДt,%', 'КПДi,%', 'Yк.вд', 'Yк.сд', 'Yк.нд'];

export const TABLE_VARIANTS = 15;
export const PROGRAM_NAME = 'TERBA';
