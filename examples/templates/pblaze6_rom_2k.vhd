-- Instruction memory template for the PicoBlaze 6 (KCPSM6) on Xilinx 7 series devices:
-- 2048 instructions of 18 bits in two RAMB18E1 of 9 bits (bits 17:9 and 8:0).
-- Nublo fills this template when it writes the VHDL output: every line up to and
-- including the line with the begin marker is left out, every later line is copied
-- with the tags in braces replaced (the entity name, project data and the
-- initialisation strings of the block RAM).
-- {BEGIN TEMPLATE}
-- Program memory {ENTITYNAME}
-- Project: {PROJECTTITLE}
-- Version: {PROJECTVERSION}
-- Project file: {PROJECTFILENAME}
-- Written: {TIMESTAMP}
library ieee;
use ieee.std_logic_1164.all;
library unisim;
use unisim.vcomponents.all;

entity {ENTITYNAME} is
  port (address     : in  std_logic_vector(11 downto 0);
        instruction : out std_logic_vector(17 downto 0);
        enable      : in  std_logic;
        clk         : in  std_logic);
end {ENTITYNAME};

architecture low_level_definition of {NAME} is
  signal address_a    : std_logic_vector(13 downto 0);
  signal data_out_h   : std_logic_vector(15 downto 0);
  signal data_out_hp  : std_logic_vector(1 downto 0);
  signal data_out_l   : std_logic_vector(15 downto 0);
  signal data_out_lp  : std_logic_vector(1 downto 0);
begin
  address_a <= address(10 downto 0) & "111";
  instruction <= data_out_hp(0) & data_out_h(7 downto 0) & data_out_lp(0) & data_out_l(7 downto 0);

  rom_h: RAMB18E1
    generic map (
      READ_WIDTH_A => 9, WRITE_WIDTH_A => 9, READ_WIDTH_B => 0, WRITE_WIDTH_B => 0,
      DOA_REG => 0, DOB_REG => 0, RAM_MODE => "TDP", WRITE_MODE_A => "WRITE_FIRST",
      WRITE_MODE_B => "WRITE_FIRST", SIM_DEVICE => "7SERIES",
      INIT_00 => X"{[17:9]_INIT_00}",
      INIT_01 => X"{[17:9]_INIT_01}",
      INIT_02 => X"{[17:9]_INIT_02}",
      INIT_03 => X"{[17:9]_INIT_03}",
      INIT_04 => X"{[17:9]_INIT_04}",
      INIT_05 => X"{[17:9]_INIT_05}",
      INIT_06 => X"{[17:9]_INIT_06}",
      INIT_07 => X"{[17:9]_INIT_07}",
      INIT_08 => X"{[17:9]_INIT_08}",
      INIT_09 => X"{[17:9]_INIT_09}",
      INIT_0A => X"{[17:9]_INIT_0A}",
      INIT_0B => X"{[17:9]_INIT_0B}",
      INIT_0C => X"{[17:9]_INIT_0C}",
      INIT_0D => X"{[17:9]_INIT_0D}",
      INIT_0E => X"{[17:9]_INIT_0E}",
      INIT_0F => X"{[17:9]_INIT_0F}",
      INIT_10 => X"{[17:9]_INIT_10}",
      INIT_11 => X"{[17:9]_INIT_11}",
      INIT_12 => X"{[17:9]_INIT_12}",
      INIT_13 => X"{[17:9]_INIT_13}",
      INIT_14 => X"{[17:9]_INIT_14}",
      INIT_15 => X"{[17:9]_INIT_15}",
      INIT_16 => X"{[17:9]_INIT_16}",
      INIT_17 => X"{[17:9]_INIT_17}",
      INIT_18 => X"{[17:9]_INIT_18}",
      INIT_19 => X"{[17:9]_INIT_19}",
      INIT_1A => X"{[17:9]_INIT_1A}",
      INIT_1B => X"{[17:9]_INIT_1B}",
      INIT_1C => X"{[17:9]_INIT_1C}",
      INIT_1D => X"{[17:9]_INIT_1D}",
      INIT_1E => X"{[17:9]_INIT_1E}",
      INIT_1F => X"{[17:9]_INIT_1F}",
      INIT_20 => X"{[17:9]_INIT_20}",
      INIT_21 => X"{[17:9]_INIT_21}",
      INIT_22 => X"{[17:9]_INIT_22}",
      INIT_23 => X"{[17:9]_INIT_23}",
      INIT_24 => X"{[17:9]_INIT_24}",
      INIT_25 => X"{[17:9]_INIT_25}",
      INIT_26 => X"{[17:9]_INIT_26}",
      INIT_27 => X"{[17:9]_INIT_27}",
      INIT_28 => X"{[17:9]_INIT_28}",
      INIT_29 => X"{[17:9]_INIT_29}",
      INIT_2A => X"{[17:9]_INIT_2A}",
      INIT_2B => X"{[17:9]_INIT_2B}",
      INIT_2C => X"{[17:9]_INIT_2C}",
      INIT_2D => X"{[17:9]_INIT_2D}",
      INIT_2E => X"{[17:9]_INIT_2E}",
      INIT_2F => X"{[17:9]_INIT_2F}",
      INIT_30 => X"{[17:9]_INIT_30}",
      INIT_31 => X"{[17:9]_INIT_31}",
      INIT_32 => X"{[17:9]_INIT_32}",
      INIT_33 => X"{[17:9]_INIT_33}",
      INIT_34 => X"{[17:9]_INIT_34}",
      INIT_35 => X"{[17:9]_INIT_35}",
      INIT_36 => X"{[17:9]_INIT_36}",
      INIT_37 => X"{[17:9]_INIT_37}",
      INIT_38 => X"{[17:9]_INIT_38}",
      INIT_39 => X"{[17:9]_INIT_39}",
      INIT_3A => X"{[17:9]_INIT_3A}",
      INIT_3B => X"{[17:9]_INIT_3B}",
      INIT_3C => X"{[17:9]_INIT_3C}",
      INIT_3D => X"{[17:9]_INIT_3D}",
      INIT_3E => X"{[17:9]_INIT_3E}",
      INIT_3F => X"{[17:9]_INIT_3F}",
      INITP_00 => X"{[17:9]_INITP_00}",
      INITP_01 => X"{[17:9]_INITP_01}",
      INITP_02 => X"{[17:9]_INITP_02}",
      INITP_03 => X"{[17:9]_INITP_03}",
      INITP_04 => X"{[17:9]_INITP_04}",
      INITP_05 => X"{[17:9]_INITP_05}",
      INITP_06 => X"{[17:9]_INITP_06}",
      INITP_07 => X"{[17:9]_INITP_07}")
    port map (ADDRARDADDR => address_a, ENARDEN => enable, CLKARDCLK => clk,
              DOADO => data_out_h, DOPADOP => data_out_hp,
              DIADI => (others => '0'), DIPADIP => (others => '0'), WEA => "00",
              REGCEAREGCE => '0', RSTRAMARSTRAM => '0', RSTREGARSTREG => '0',
              ADDRBWRADDR => (others => '0'), ENBWREN => '0', CLKBWRCLK => '0',
              DOBDO => open, DOPBDOP => open, DIBDI => (others => '0'),
              DIPBDIP => (others => '0'), WEBWE => "0000", REGCEB => '0',
              RSTRAMB => '0', RSTREGB => '0');

  rom_l: RAMB18E1
    generic map (
      READ_WIDTH_A => 9, WRITE_WIDTH_A => 9, READ_WIDTH_B => 0, WRITE_WIDTH_B => 0,
      DOA_REG => 0, DOB_REG => 0, RAM_MODE => "TDP", WRITE_MODE_A => "WRITE_FIRST",
      WRITE_MODE_B => "WRITE_FIRST", SIM_DEVICE => "7SERIES",
      INIT_00 => X"{[8:0]_INIT_00}",
      INIT_01 => X"{[8:0]_INIT_01}",
      INIT_02 => X"{[8:0]_INIT_02}",
      INIT_03 => X"{[8:0]_INIT_03}",
      INIT_04 => X"{[8:0]_INIT_04}",
      INIT_05 => X"{[8:0]_INIT_05}",
      INIT_06 => X"{[8:0]_INIT_06}",
      INIT_07 => X"{[8:0]_INIT_07}",
      INIT_08 => X"{[8:0]_INIT_08}",
      INIT_09 => X"{[8:0]_INIT_09}",
      INIT_0A => X"{[8:0]_INIT_0A}",
      INIT_0B => X"{[8:0]_INIT_0B}",
      INIT_0C => X"{[8:0]_INIT_0C}",
      INIT_0D => X"{[8:0]_INIT_0D}",
      INIT_0E => X"{[8:0]_INIT_0E}",
      INIT_0F => X"{[8:0]_INIT_0F}",
      INIT_10 => X"{[8:0]_INIT_10}",
      INIT_11 => X"{[8:0]_INIT_11}",
      INIT_12 => X"{[8:0]_INIT_12}",
      INIT_13 => X"{[8:0]_INIT_13}",
      INIT_14 => X"{[8:0]_INIT_14}",
      INIT_15 => X"{[8:0]_INIT_15}",
      INIT_16 => X"{[8:0]_INIT_16}",
      INIT_17 => X"{[8:0]_INIT_17}",
      INIT_18 => X"{[8:0]_INIT_18}",
      INIT_19 => X"{[8:0]_INIT_19}",
      INIT_1A => X"{[8:0]_INIT_1A}",
      INIT_1B => X"{[8:0]_INIT_1B}",
      INIT_1C => X"{[8:0]_INIT_1C}",
      INIT_1D => X"{[8:0]_INIT_1D}",
      INIT_1E => X"{[8:0]_INIT_1E}",
      INIT_1F => X"{[8:0]_INIT_1F}",
      INIT_20 => X"{[8:0]_INIT_20}",
      INIT_21 => X"{[8:0]_INIT_21}",
      INIT_22 => X"{[8:0]_INIT_22}",
      INIT_23 => X"{[8:0]_INIT_23}",
      INIT_24 => X"{[8:0]_INIT_24}",
      INIT_25 => X"{[8:0]_INIT_25}",
      INIT_26 => X"{[8:0]_INIT_26}",
      INIT_27 => X"{[8:0]_INIT_27}",
      INIT_28 => X"{[8:0]_INIT_28}",
      INIT_29 => X"{[8:0]_INIT_29}",
      INIT_2A => X"{[8:0]_INIT_2A}",
      INIT_2B => X"{[8:0]_INIT_2B}",
      INIT_2C => X"{[8:0]_INIT_2C}",
      INIT_2D => X"{[8:0]_INIT_2D}",
      INIT_2E => X"{[8:0]_INIT_2E}",
      INIT_2F => X"{[8:0]_INIT_2F}",
      INIT_30 => X"{[8:0]_INIT_30}",
      INIT_31 => X"{[8:0]_INIT_31}",
      INIT_32 => X"{[8:0]_INIT_32}",
      INIT_33 => X"{[8:0]_INIT_33}",
      INIT_34 => X"{[8:0]_INIT_34}",
      INIT_35 => X"{[8:0]_INIT_35}",
      INIT_36 => X"{[8:0]_INIT_36}",
      INIT_37 => X"{[8:0]_INIT_37}",
      INIT_38 => X"{[8:0]_INIT_38}",
      INIT_39 => X"{[8:0]_INIT_39}",
      INIT_3A => X"{[8:0]_INIT_3A}",
      INIT_3B => X"{[8:0]_INIT_3B}",
      INIT_3C => X"{[8:0]_INIT_3C}",
      INIT_3D => X"{[8:0]_INIT_3D}",
      INIT_3E => X"{[8:0]_INIT_3E}",
      INIT_3F => X"{[8:0]_INIT_3F}",
      INITP_00 => X"{[8:0]_INITP_00}",
      INITP_01 => X"{[8:0]_INITP_01}",
      INITP_02 => X"{[8:0]_INITP_02}",
      INITP_03 => X"{[8:0]_INITP_03}",
      INITP_04 => X"{[8:0]_INITP_04}",
      INITP_05 => X"{[8:0]_INITP_05}",
      INITP_06 => X"{[8:0]_INITP_06}",
      INITP_07 => X"{[8:0]_INITP_07}")
    port map (ADDRARDADDR => address_a, ENARDEN => enable, CLKARDCLK => clk,
              DOADO => data_out_l, DOPADOP => data_out_lp,
              DIADI => (others => '0'), DIPADIP => (others => '0'), WEA => "00",
              REGCEAREGCE => '0', RSTRAMARSTRAM => '0', RSTREGARSTREG => '0',
              ADDRBWRADDR => (others => '0'), ENBWREN => '0', CLKBWRCLK => '0',
              DOBDO => open, DOPBDOP => open, DIBDI => (others => '0'),
              DIPBDIP => (others => '0'), WEBWE => "0000", REGCEB => '0',
              RSTRAMB => '0', RSTREGB => '0');
end low_level_definition;
